/*
 * Creates, alters and reads the fact table of a SQLite file. `remake` and `extend` change its
 * shape inside one transaction each, while `loadFigures` goes through its rows in rowid order.
 * Loading first settles which columns can be read, then selects exactly those, so that a position
 * in the column list is also a position in the query's result. `FigureReader` turns each row into
 * a cell of member ids and hands one figure per filled measure column to the `FigureList`, which
 * it sorts at the end. SQLite's exceptions become `Error` in one place, `guarded`.
 */
#include "platform/olap/FactTable.h"

#include "platform/olap/CubeSpace.h"
#include "platform/olap/FigureList.h"
#include "platform/olap/SqlText.h"
#include "platform/olap/WriteProblem.h"
#include "platform/system/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Cube builder");
const QString kWhat = QStringLiteral("the cube database");
const char* const kFactTable = "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = 'fact'";
const char* const kColumnsOf = "SELECT name FROM pragma_table_info(?)";
/// The diagnostic file lists this many rows that were left out, and counts the others.
constexpr int kListedRows = 50;
/// Room is made beforehand for at most this many figures: a table whose rows are mostly empty has
/// fewer than its rows and measure columns promise.
constexpr qint64 kReservedFigures = qint64(1) << 24;

// What the caller was doing with the file; it decides whether a failure to open or write is told
// as a write problem.
enum class Access { Read, Write };

// Turns a SQLite failure into the `Error` that the analyst sees. The order matters: the write
// problems are picked out first, and when reading, the same codes fall through to the general
// message at the end.
[[noreturn]] void fail(const QString& path, Access access, const SQLite::Exception& exception)
{
    const QString reason = QString::fromUtf8(exception.what());
    // An extended result code keeps its primary code in the low byte: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR. Without the mask such a code would miss every case
    // below.
    const int code = exception.getErrorCode() & 0xff;
    if (access == Access::Write &&
        (code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_IOERR))
        throw Error(kSource, writeProblem(path, kWhat, reason));
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(kSource, QStringLiteral("The cube database \"%1\" is in use by another program. Close it "
                                            "there and build again.")
                                 .arg(shownPath(path)));
    case SQLITE_FULL:
        throw Error(kSource, diskFullProblem(path, kWhat));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw Error(kSource, QStringLiteral("\"%1\" is not a cube database, or it is damaged (%2). Move it "
                                            "away and build the cube afresh.")
                                 .arg(shownPath(path), reason));
    default:
        throw Error(
            kSource,
            QStringLiteral("The cube database \"%1\" cannot be used: %2").arg(shownPath(path), reason));
    }
}

// Runs `work` and passes its answer on. An `Error` thrown inside goes through as it is; only
// SQLite's own exceptions are translated. The return type is deduced from `work`, so all the
// returns of a lambda given here must have one type, hence the spelled-out `QStringList{...}` in
// the callers.
template <typename Work>
auto guarded(const QString& path, Access access, Work work)
{
    try {
        return work();
    } catch (const SQLite::Exception& exception) {
        fail(path, access, exception);
    }
}

/// As the database spells it; empty when there is none. Table names ignore letter case, so there is one
/// at most.
QString factTable(SQLite::Database& database)
{
    SQLite::Statement query(database, kFactTable);
    return query.executeStep() ? columnText(query.getColumn(0)) : QString();
}

// The table's column names folded by `columnKey`, so that a lookup must fold its name too.
QSet<QString> columnKeys(SQLite::Database& database, const QString& table)
{
    QSet<QString> keys;
    SQLite::Statement query(database, kColumnsOf);
    query.bind(1, utf8(table));
    while (query.executeStep())
        keys.insert(columnKey(columnText(query.getColumn(0))));
    return keys;
}

// Used for both CREATE TABLE and ADD COLUMN, so a column gets the same type either way. REAL is
// only an affinity in SQLite: text that is no number can still be stored there, which is why
// `addFigures` looks at each value's type.
QString columnDefinition(const FactColumn& column)
{
    return quotedIdentifier(column.name) + (column.kind == FactColumn::Kind::Dimension ? " TEXT" : " REAL");
}

// There must be no table of that name yet, and at least one column, since SQLite refuses the
// statement otherwise.
void createTable(SQLite::Database& database, const std::vector<FactColumn>& columns)
{
    QStringList definitions;
    for (const FactColumn& column : columns)
        definitions << columnDefinition(column);
    database.exec(utf8(QStringLiteral("CREATE TABLE \"Fact\" (%1)").arg(definitions.join(", "))));
}

// Makes the file if it is missing.
SQLite::Database openForWriting(const QString& path)
{
    SQLite::Database database(QFile::encodeName(path).toStdString(),
                              SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // A file that is no database opens all the same; the first look at its tables tells.
    factTable(database);
    return database;
}

/// Places fact rows in the cube space. Of two rows with the same members the later one's figure stands:
/// in a cube of measures alone every loaded cell adds a row, so a load made again adds rows again.
class FigureReader {
public:
    // Keeps references to all three arguments, so they must outlive the reader. `columns` must be
    // in the order of the query's result columns.
    FigureReader(const std::vector<const FactColumn*>& columns, const CubeSpace& space, FigureList& figures)
        : m_columns(columns), m_space(space), m_figures(figures)
    {
        // Each measure column's member, found once rather than for every figure.
        for (const FactColumn* column : columns)
            m_measureMembers.push_back(column->kind == FactColumn::Kind::Measure
                                           ? space.memberByName(column->dimension, column->measure)
                                           : kNoMember);
    }

    void read(SQLite::Statement& query);
    QStringList notes() const;

private:
    bool place(SQLite::Statement& query, MemberTuple& cell);
    void addFigures(SQLite::Statement& query, MemberTuple cell);
    void leaveOut(const QString& why);

    const std::vector<const FactColumn*>& m_columns;
    const CubeSpace& m_space;
    FigureList& m_figures;
    // Runs parallel to `m_columns`: the entry at a dimension column's position is `kNoMember` and
    // is not used.
    std::vector<MemberId> m_measureMembers;
    // Counts the rows from 1 as they are read, so a row number in a note is not its rowid.
    int m_rows = 0;
    // Counts both whole rows and single values.
    int m_leftOut = 0;
    QStringList m_listed;
};

// Expects a query made by `selectStatement` over the same columns.
void FigureReader::read(SQLite::Statement& query)
{
    while (query.executeStep()) {
        ++m_rows;
        MemberTuple cell;
        if (place(query, cell))
            addFigures(query, cell);
    }
    // Sorting keeps the figure added last for each cell. As the rows came by rising rowid, that is
    // the one from the later row.
    m_figures.sort();
}

// Fills in a member for every dimension column but leaves the measures' dimension to `addFigures`.
// It stops at the first member it can't find, so a row with two unknown names is counted and noted
// once.
bool FigureReader::place(SQLite::Statement& query, MemberTuple& cell)
{
    for (int at = 0; at < int(m_columns.size()); ++at) {
        const FactColumn& column = *m_columns[at];
        if (column.kind != FactColumn::Kind::Dimension)
            continue;
        const SQLite::Column value = query.getColumn(at);
        const QString name = value.isNull() ? QString() : columnText(value);
        const MemberId member = value.isNull() ? kNoMember : m_space.memberByName(column.dimension, name);
        if (member == kNoMember) {
            leaveOut(value.isNull()
                         ? QStringLiteral("row %1 names no member of %2").arg(m_rows).arg(column.name)
                         : QStringLiteral("row %1 names \"%2\", which %3 does not hold")
                               .arg(m_rows)
                               .arg(name, column.name));
            return false;
        }
        cell.set(column.dimension, member);
    }
    return true;
}

// Takes the cell as a copy, because each measure column overwrites the measure member in it. A row
// with 10 under one measure and 4 under another gives two figures that differ in that member
// alone.
void FigureReader::addFigures(SQLite::Statement& query, MemberTuple cell)
{
    for (int at = 0; at < int(m_columns.size()); ++at) {
        const FactColumn& column = *m_columns[at];
        if (column.kind != FactColumn::Kind::Measure)
            continue;
        const SQLite::Column value = query.getColumn(at);
        const int type = value.getType();
        if (type == SQLITE_NULL)
            continue;
        // Text counts as a number when it reads as one in the C locale: " 12.5 " gives 12.5, while
        // "12,5" and "n/a" are left out.
        bool isNumber = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
        const double number = isNumber ? value.getDouble() : columnText(value).trimmed().toDouble(&isNumber);
        if (!isNumber) {
            leaveOut(QStringLiteral("row %1 holds \"%2\" for %3, which is no number")
                         .arg(m_rows)
                         .arg(columnText(value), column.name));
            // Only this value is dropped; the row's other measures still count.
            continue;
        }
        // The row's other members were found in `place`.
        const MemberId measure = m_measureMembers[std::size_t(at)];
        // Reached only when the column holds a number somewhere, since NULL and unreadable values
        // were passed over above.
        if (measure == kNoMember)
            throw Error(kSource,
                        QStringLiteral("The measure of column %1 is not in the cube.").arg(column.name));
        cell.set(column.dimension, measure);
        m_figures.add(cell, number);
    }
}

// The count before this call is compared, so the first 50 reasons are kept and later ones are only
// counted.
void FigureReader::leaveOut(const QString& why)
{
    if (m_leftOut++ < kListedRows)
        m_listed << QStringLiteral("  left out: %1").arg(why);
}

// To be asked after `read`: the number of figures is then the one after sorting, with repeated
// cells merged. With 57 left out, 50 are listed and the last line says "and 7 more".
QStringList FigureReader::notes() const
{
    QStringList notes{QStringLiteral("read %1 fact rows into %2 figures; left out %3 values or rows")
                          .arg(m_rows)
                          .arg(m_figures.size())
                          .arg(m_leftOut)};
    notes << m_listed;
    if (m_leftOut > kListedRows)
        notes << QStringLiteral("  and %1 more").arg(m_leftOut - kListedRows);
    return notes;
}

/// The columns to read: every dimension's, which the table must have, and the measures' that it has.
std::vector<const FactColumn*> readableColumns(const QString& path, const QSet<QString>& present,
                                               const std::vector<FactColumn>& columns)
{
    // Holds pointers into `columns`, which must stay unchanged while the result is in use.
    std::vector<const FactColumn*> readable;
    for (const FactColumn& column : columns) {
        if (present.contains(columnKey(column.name)))
            readable.push_back(&column);
        else if (column.kind == FactColumn::Kind::Dimension)
            throw Error(kSource,
                        QStringLiteral("The fact table in \"%1\" has no column \"%2\" for the dimension "
                                       "of that name, so its rows cannot be placed in the cube. Rebuild "
                                       "the cube, which adds the column, and load the figures again.")
                            .arg(shownPath(path), column.name));
    }
    return readable;
}

// Names the columns in the order given, which `FigureReader` relies on to match values to columns.
// The order by rowid decides which of two rows for one cell stands.
QString selectStatement(const QString& table, const std::vector<const FactColumn*>& columns)
{
    QStringList names;
    for (const FactColumn* column : columns)
        names << quotedIdentifier(column->name);
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(names.join(", "), quotedIdentifier(table));
}

/// Room for a figure in each measure column of each row. The table's highest rowid, found at once, is its
/// number of rows unless rows were deleted or numbered by hand: a wrong guess costs memory or time only.
void reserveFigures(SQLite::Database& database, const QString& table,
                    const std::vector<const FactColumn*>& columns, FigureList& figures)
{
    const auto measures = std::count_if(columns.begin(), columns.end(), [](const FactColumn* column) {
        return column->kind == FactColumn::Kind::Measure;
    });
    SQLite::Statement highest(database,
                              utf8(QStringLiteral("SELECT max(rowid) FROM %1").arg(quotedIdentifier(table))));
    if (!highest.executeStep())
        return;
    // For an empty table the maximum is NULL, which reads as 0, so nothing is reserved.
    const qint64 rows = highest.getColumn(0).getInt64();
    // Dividing the limit avoids a product that could overflow for a huge rowid. With three measure
    // columns, room is made for up to 16777216 / 3 = 5592405 rows; above that the list simply
    // grows as figures are added.
    if (rows > 0 && rows <= kReservedFigures / std::max<qint64>(measures, 1))
        figures.reserve(figures.size() + qsizetype(rows * measures));
}

} // namespace

// A limit belongs to a connection, so a database in memory is enough to ask. Passing -1 reads the
// limit without changing it.
int FactTable::columnLimit()
{
    const SQLite::Database probe(":memory:");
    return sqlite3_limit(probe.getHandle(), SQLITE_LIMIT_COLUMN, -1);
}

QStringList FactTable::remake(const QString& databaseFile, const std::vector<FactColumn>& columns)
{
    return guarded(databaseFile, Access::Write, [&] {
        SQLite::Database database = openForWriting(databaseFile);
        // Rolls back when it is destroyed without a commit, so a failure between drop and create
        // leaves the old table and its rows in place.
        SQLite::Transaction transaction(database);
        QStringList notes;
        if (const QString table = factTable(database); !table.isEmpty()) {
            database.exec(utf8(QStringLiteral("DROP TABLE %1").arg(quotedIdentifier(table))));
            notes << QStringLiteral("dropped the table %1").arg(table);
        }
        createTable(database, columns);
        transaction.commit();
        notes << QStringLiteral("made the table Fact with %1 columns").arg(columns.size());
        return notes;
    });
}

QStringList FactTable::extend(const QString& databaseFile, const std::vector<FactColumn>& columns)
{
    return guarded(databaseFile, Access::Write, [&] {
        SQLite::Database database = openForWriting(databaseFile);
        SQLite::Transaction transaction(database);
        const QString table = factTable(database);
        if (table.isEmpty()) {
            createTable(database, columns);
            // Needed before this early return too, or the new table would be rolled back.
            transaction.commit();
            return QStringList{QStringLiteral("made the table Fact with %1 columns").arg(columns.size())};
        }
        // Read once and not updated in the loop, so `columns` must not hold two names with one
        // key; `factColumns` refuses such a layout.
        const QSet<QString> present = columnKeys(database, table);
        QStringList notes;
        for (const FactColumn& column : columns) {
            if (present.contains(columnKey(column.name)))
                continue;
            // Rows already there get NULL in the new column. For a measure that means no figure;
            // for a dimension it means that `place` leaves those rows out until they are loaded
            // again.
            database.exec(utf8(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                   .arg(quotedIdentifier(table), columnDefinition(column))));
            notes << QStringLiteral("added the column %1 to the table %2").arg(column.name, table);
        }
        transaction.commit();
        notes << QStringLiteral("kept the rows of the table %1").arg(table);
        return notes;
    });
}

QStringList FactTable::loadFigures(const QString& databaseFile, const std::vector<FactColumn>& columns,
                                   const CubeSpace& space, FigureList& figures)
{
    // Asked first, because opening a missing file for reading only is an error in SQLite, while
    // here it just means no figures.
    if (!QFileInfo::exists(databaseFile))
        return {QStringLiteral("no cube database, so no figures")};
    return guarded(databaseFile, Access::Read, [&] {
        // Read by this thread alone, so that SQLite need not lock the connection for every value.
        SQLite::Database database(QFile::encodeName(databaseFile).toStdString(),
                                  SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
        const QString table = factTable(database);
        if (table.isEmpty())
            return QStringList{QStringLiteral("no fact table, so no figures")};
        // Must outlive `reader`, which refers to this vector.
        const std::vector<const FactColumn*> readable =
            readableColumns(databaseFile, columnKeys(database, table), columns);
        if (std::none_of(readable.begin(), readable.end(),
                         [](const FactColumn* column) { return column->kind == FactColumn::Kind::Measure; }))
            return QStringList{QStringLiteral("the fact table has no measure columns, so no figures")};
        reserveFigures(database, table, readable, figures);
        SQLite::Statement query(database, utf8(selectStatement(table, readable)));
        FigureReader reader(readable, space, figures);
        reader.read(query);
        return reader.notes();
    });
}

} // namespace quorlin
