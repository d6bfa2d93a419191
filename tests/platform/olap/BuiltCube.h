#pragma once

#include "platform/cube/Cube.h"
#include "platform/olap/CubeBuilder.h"
#include "platform/olap/KConnection.h"
#include "platform/olap/KView.h"
#include "support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quorlin {

QByteArray fileBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

/// A cube defined here, built into a temporary folder as the wizard builds one: mode 15, the figures
/// written into "Fact" as the load writes them, then mode 4.
///
///   Measures: Sales, Costs, Units (caption: Units "net" [pcs]), Margin, Ratio
///   Periods:  2026 > Q1 > Jan Feb Mar, 2026 > Q2 > Apr      (levels Year, Quarter, Month)
///   Region:   All Regions > North, South, Robert'); DROP TABLE Fact;--
///
///   Calculations: Margin = [Sales] - [Costs]                     on Margin, solve order 1
///                 Margin Mar North = 99                          on Margin, Mar, North, order 2
///                 Margin Mar North off = 1000, switched off      on Margin, Mar, North, order 3
///                 Ratio = [Costs] / [Sales]                      on Ratio, order 1
///                 Q1 Sales = ([Sales], [Periods].[Jan]) * 10     on Sales, Q1, order 1
///
///   Figures  North: Sales Jan 10, Feb 20, Mar 30, Apr 0; Costs Jan 4, Feb 8, Mar 12, Apr 5; Units Jan 3
///            South: Sales Jan 1, Feb 2; Costs Apr 3, and Q2 50 (at a parent)
///            Robert'); DROP TABLE Fact;--: Sales Jan 7
///            Atlantis, a region the cube does not have: Sales Jan 1000
class BuiltCube : public testing::Test {
protected:
    BuiltCube();

    QString cubeFile() const { return folder.filePath("Sales.cub"); }
    QString databaseFile() const { return folder.filePath("Sales.OQF"); }
    /// Runs the builder on the cube and files; its error text.
    QString build(int mode);
    /// Writes one figure as the load does: into the row of the members, or a new row.
    void writeFigure(const QString& region, const QString& period, const QString& measureCaption,
                     double value);
    int factRows() const;

    Dimension& addDimension(const QString& name, DimensionType type, const QStringList& levels);
    Member* member(const QString& path) const;
    Member* addMember(const QString& dimension, const QString& name, Member* parent = nullptr,
                      const QString& caption = {});
    void addCalculation(const QString& name, const QString& formula, const QStringList& pins, int solveOrder,
                        bool enabled = true);

    QTemporaryDir folder;
    std::unique_ptr<Cube> cube;
    CubeBuilder builder;
};

/// A built cube read back through the client alone, as the validation reads it: "[Periods]" on the rows,
/// "[Measures]" on the columns, the region as a filter.
class CubeReader {
public:
    explicit CubeReader(const QString& cubeFile);

    struct Cell {
        QString text;
        std::optional<double> number;
    };
    Cell at(const QString& region, const QString& measureCaption, const QString& period);

    KConnection connection;
    KCubeDefinition definition;
    KView view;
};

} // namespace quorlin
