#pragma once

#include "build/LoadProgress.h"
#include "foundation/CubeFiles.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/olap/CubeBuilder.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "support/CubeFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/SheetFixture.h"

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace quorlin {

/// A load's progress as a test sees it: what it was told, and a hook before every cell.
struct ScriptedProgress : LoadProgress {
    int starts = 0;
    std::vector<int> percents;
    std::optional<LoadStatus> finished;
    /// Called with the number of the cell about to be handled, from 1; true stops the walk there.
    std::function<bool(int cell)> beforeCell = [](int) { return false; };
    int cellsAsked = 0;
    int eventRuns = 0;

    void start() override { ++starts; }
    void setPercent(int percent) override { percents.push_back(percent); }
    bool stopRequested() override { return beforeCell(++cellsAsked); }
    void finish(LoadStatus status) override { finished = status; }

private:
    void runEvents() override { ++eventRuns; }
};

/// Text and figure cells of a sheet, added in any order.
class SheetCells {
public:
    SheetCells(WorkbookData& book, SheetData& sheet) : m_book(book), m_sheet(sheet) {}

    SheetCells& text(const char* at, const QString& text)
    {
        Cell cell = place(at);
        cell.type = CellType::Text;
        cell.string = std::uint32_t(m_book.strings.size());
        m_book.strings.push_back(text);
        return add(cell);
    }
    SheetCells& number(const char* at, double value, const QString& formula = {})
    {
        Cell cell = place(at);
        cell.type = CellType::Number;
        cell.number = value;
        if (!formula.isEmpty()) {
            m_sheet.formulas.push_back(formula);
            cell.formula = std::uint32_t(m_sheet.formulas.size());
        }
        return add(cell);
    }

private:
    static Cell place(const char* at)
    {
        const CellAddress address = *parseCellAddress(QString::fromLatin1(at));
        Cell cell;
        cell.row = std::uint32_t(address.row);
        cell.column = std::uint16_t(address.column);
        return cell;
    }
    SheetCells& add(const Cell& cell)
    {
        m_sheet.cells.push_back(cell);
        std::sort(m_sheet.cells.begin(), m_sheet.cells.end(), [](const Cell& a, const Cell& b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        });
        return *this;
    }

    WorkbookData& m_book;
    SheetData& m_sheet;
};

/// A cube whose fact table the builder has made in a temporary folder, and the state that a load reads.
/// The cube "Sales": Measures Sales and Costs (captioned "Costs [net]"), Periods Q1 > Jan, Feb, Mar, and
/// Region, whose members North and South are the sheet names.
class LoadFixture : public testing::Test {
protected:
    LoadFixture()
    {
        state.excelApp = &application;
        state.selectedApp = folder.filePath("host.qcw");
        state.theCube = std::make_unique<Cube>("Sales");
        Dimension& measures =
            addDimension(cube(), "Measures", DimensionType::Measures, "Measures", "Measures");
        addTop(measures, "Sales");
        addTop(measures, "Costs", "Costs [net]");
        Dimension& periods = addDimension(cube(), "Periods", DimensionType::Time, "Periods", "Quarter");
        periods.hierarchy(1)->addLevel(std::make_unique<Level>("Month"));
        Member* q1 = addTop(periods, "Q1");
        for (const char* month : {"Jan", "Feb", "Mar"})
            q1->addChild(std::make_unique<Member>(month, month));
        Dimension& region = addDimension(cube(), "Region", DimensionType::Category, "Default", "All Region");
        addTop(region, "North");
        addTop(region, "South");
        region.setUseSheetNames(true);
    }

    Cube& cube() { return *state.theCube; }
    QString databaseFile() const { return cubeDatabaseFile(state.selectedApp, "Sales"); }

    /// Makes the fact table afresh, empty.
    void build()
    {
        CubeBuilder builder;
        builder.setCube(state.theCube.get());
        builder.setDatabaseFile(databaseFile());
        builder.setCubeFile(localCubeFile(state.selectedApp, "Sales"));
        builder.build(CubeBuilder::kRemakeFactTable);
        ASSERT_EQ(builder.errorText(), "");
    }

    /// Opens the report that the build tests use, and records its ranges: the sheet North with measures
    /// across and months down, B3 typed or a formula, and a sheet "Notes" without a report range.
    ///
    ///            A      B         C
    ///     1             Sales     Costs
    ///     2      Jan    10        4
    ///     3      Feb    20        8        (B3 "=B2*2" when `formulaInB3`)
    Workbook* openNorthAndNotes(bool formulaInB3)
    {
        WorkbookData data;
        data.sheets.push_back(sheetNamed("North"));
        SheetCells(data, data.sheets.back())
            .text("B1", "Sales")
            .text("C1", "Costs")
            .text("A2", "Jan")
            .text("A3", "Feb")
            .number("B2", 10)
            .number("C2", 4)
            .number("B3", 20, formulaInB3 ? "B2*2" : "")
            .number("C3", 8);
        data.sheets.push_back(sheetNamed("Notes"));
        Workbook* workbook = open(std::move(data));
        cube().setReportRange({"North", "$A$1:$C$3"});
        cube().dimensionByName("Measures")->setSheetRange({"North", "$B$1:$C$1"});
        cube().dimensionByName("Periods")->setSheetRange({"North", "$A$2:$A$3"});
        return workbook;
    }

    /// Adds a workbook of these sheets and makes the first one active.
    Workbook* open(WorkbookData data)
    {
        Workbook* workbook = application.add(std::move(data));
        workbook->sheets().front()->activate();
        return workbook;
    }

    /// Every row of "Fact" as "Region|Periods|Sales|Costs [net]", NULL as "-", in text order.
    QStringList factRows() const
    {
        SQLite::Database database(databaseFile().toStdString());
        SQLite::Statement query(database, "SELECT Region, Periods, Sales, \"Costs [net]\" FROM Fact");
        QStringList rows;
        while (query.executeStep()) {
            QStringList fields;
            for (int at = 0; at < 4; ++at)
                fields << (query.getColumn(at).isNull() ? QStringLiteral("-")
                                                        : QString::fromUtf8(query.getColumn(at).getText()));
            rows << fields.join(u'|');
        }
        rows.sort();
        return rows;
    }

    void execute(const char* statement) const
    {
        SQLite::Database database(databaseFile().toStdString(), SQLite::OPEN_READWRITE);
        database.exec(statement);
    }

    QTemporaryDir folder;
    Application application;
    SharedState state;
    ScriptedPrompts prompts;
    ScriptedProgress progress;
};

} // namespace quorlin
