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
/// What is written goes into a transaction, which `commit` makes lasting: the first begins as the writer
/// opens, and after a `commit` the next `post` begins another, so that the sheets of one build are each
/// kept whole by one writer that reads the table once. A writer destroyed inside a transaction leaves the
/// table as that transaction found it. Posted figures wait in memory and go into the table a row at a
/// time, each row in one statement, when many wait and at `commit`; so a failure to write may come from a
/// later `post` or from `commit`. From opening to destruction the writer holds the database's lock, so
/// that no build or other load changes the table under its index. Names are quoted and values bound, so no
/// label can change a statement.
///
/// Failures throw Error in words an analyst can act on: no database, a database in use or damaged, a table
/// that lacks a column, a full disk. A `post`, `commit` or number (`membersNumber`, `measureNumber`)
/// that throws ends the writer: its transaction is undone, its lock let go, and it takes no more figures,
/// so that its index never holds rows that the table lost.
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
    /// names, one for each of `dimensionColumns`; the row's members are left as they are. Begins a
    /// transaction when none is open.
    void post(const QStringList& memberNames, const QString& measureColumn, double value);

    /// These member names as `post` takes them, for a caller that posts many figures under the same
    /// names: the number stands for the names while the writer stands, and is found again for the same
    /// names. Writes nothing.
    qsizetype membersNumber(const QStringList& memberNames);
    /// The measure column of this caption as `post` takes it; throws when the table has no such column.
    int measureNumber(const QString& measureColumn);
    /// `post` of the names and the caption that gave these numbers.
    void post(qsizetype members, int measure, double value);
    /// Makes everything posted since the transaction began lasting, and ends the transaction. Does nothing
    /// when none is open.
    void commit();

    /// Since the writer opened: how many figures added a row, and how many went into a row that held their
    /// members already (there before, or added by an earlier figure).
    qint64 rowsAdded() const { return m_rowsAdded; }
    qint64 rowsUpdated() const { return m_rowsUpdated; }

private:
    struct Open;

    /// Throws when the writer has ended.
    Open& open();
    /// Runs `work`, and ends the writer when it throws.
    template <typename Work>
    auto ending(Work work);

    QString m_databaseFile;
    QStringList m_dimensionColumns;
    std::unique_ptr<Open> m_open;
    qint64 m_rowsAdded = 0;
    qint64 m_rowsUpdated = 0;
};

} // namespace quorlin
