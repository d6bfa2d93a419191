#pragma once

#include "platform/olap/FactLayout.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quorlin {

/// Writes report figures into the "Fact" table of a cube database, as the data load does between the
/// builder's runs: a figure goes into its measure's column of the row that holds its members, and a row is
/// added for members that no row holds yet. Rows are found by their member names, compared as the cube
/// compares names (`nameKey`), through an index of the table's rows that the writer reads once when it
/// opens and keeps up as it adds rows; a row with a missing member matches nothing. Of rows that hold the
/// same members the first one is written. Without dimension columns (a cube of measures alone) no row can
/// match, so every figure adds a row.
///
/// Everything written goes into one transaction, which `commit` makes lasting; a writer destroyed without it
/// leaves the table as it found it. Posted figures wait in memory and go into the table a row at a time,
/// each row in one statement, when many wait and at `commit`; so a failure to write may come from a later
/// `post` or from `commit`. While it is open the writer holds the database's lock, so that no build
/// runs on it meanwhile. Names are quoted and values bound, so no label can change a statement.
///
/// Failures throw Error in words an analyst can act on: no database, a database in use or damaged, a table
/// that lacks a column, a full disk.
class FactWriter {
public:
    /// Opens the table that the builder made by these columns (`factColumns` of the cube). The table must
    /// have every dimension column; a measure column is needed only when a figure is written into it.
    FactWriter(const QString& databaseFile, const std::vector<FactColumn>& columns);
    ~FactWriter();
    FactWriter(const FactWriter&) = delete;
    FactWriter& operator=(const FactWriter&) = delete;

    /// The names of the dimension columns, in the order in which `post` takes its members.
    const QStringList& dimensionColumns() const { return m_dimensionColumns; }

    /// Writes `value` into the column `measureColumn` (a measure's caption) of the row of these member
    /// names, one for each of `dimensionColumns`; the row's members are left as they are.
    void post(const QStringList& memberNames, const QString& measureColumn, double value);
    /// Makes everything posted lasting. Nothing may be posted after it.
    void commit();

    /// How many rows were added, and how many values were written into rows that were there before.
    qint64 rowsAdded() const { return m_rowsAdded; }
    qint64 rowsUpdated() const { return m_rowsUpdated; }

private:
    struct Open;

    QString m_databaseFile;
    QStringList m_dimensionColumns;
    std::unique_ptr<Open> m_open;
    qint64 m_rowsAdded = 0;
    qint64 m_rowsUpdated = 0;
};

} // namespace quorlin
