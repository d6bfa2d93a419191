#include "build/FactWriter.h"

#include "platform/cube/NameKey.h"
#include "platform/olap/SqlText.h"
#include "platform/olap/WriteProblem.h"
#include "platform/system/Error.h"
#include "platform/system/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Data load");
const QString kWhat = QStringLiteral("the cube database");
/// Posted figures are written once this many wait, which bounds the memory a long sheet needs.
constexpr qsizetype kFlushValues = 100000;
/// No pending row, or no combination of name keys.
constexpr std::size_t kNone = std::size_t(-1);

[[noreturn]] void fail(const QString& path, const SQLite::Exception& exception)
{
    const QString reason = QString::fromUtf8(exception.what());
    switch (exception.getErrorCode() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(kSource, QStringLiteral("The cube database \"%1\" is in use by another program, so the "
                                            "figures cannot be loaded. Close it there and load again.")
                                 .arg(shownPath(path)));
    case SQLITE_FULL:
        throw Error(kSource, diskFullProblem(path, kWhat));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw Error(kSource, QStringLiteral("\"%1\" is not a cube database, or it is damaged (%2). Build the "
                                            "cube afresh and load again.")
                                 .arg(shownPath(path), reason));
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
        throw Error(kSource, writeProblem(path, kWhat, reason));
    default:
        throw Error(kSource, QStringLiteral("The figures cannot be loaded into the cube database \"%1\": %2")
                                 .arg(shownPath(path), reason));
    }
}

template <typename Work>
auto guarded(const QString& path, Work work)
{
    try {
        return work();
    } catch (const SQLite::Exception& exception) {
        fail(path, exception);
    }
}

/// Never waits: a database that a build or another load holds is left alone.
FileLock lockDatabase(const QString& path)
{
    std::optional<FileLock> lock = FileLock::tryLock(path, FileLock::Mode::Exclusive);
    if (!lock)
        throw Error(kSource, QStringLiteral("The cube database \"%1\" is in use by another program, so the "
                                            "figures cannot be loaded. Close it there and load again.")
                                 .arg(shownPath(path)));
    return std::move(*lock);
}

/// The name keys of a table's member names, by the names' UTF-8 bytes: a table repeats few names in many
/// rows, and each is keyed once.
using NameKeys = QHash<QByteArray, QString>;

/// The row's members as the index keys them; nothing when one is missing, since such a row matches no
/// figure.
std::optional<QStringList> rowKey(SQLite::Statement& query, int firstColumn, int count, NameKeys& keys)
{
    QStringList key;
    for (int at = firstColumn; at < firstColumn + count; ++at) {
        const SQLite::Column value = query.getColumn(at);
        if (value.isNull())
            return std::nullopt;
        const char* text = value.getText();
        const QByteArray name = QByteArray::fromRawData(text, value.getBytes());
        auto known = keys.constFind(name);
        if (known == keys.cend())
            known = keys.insert(QByteArray(text, value.getBytes()), nameKey(QString::fromUtf8(name)));
        key << *known;
    }
    return key;
}

/// The figures of one row that are posted but not yet written. Each row is written in one statement, so
/// that a wide row is not rewritten once for every figure that goes into it.
struct PendingRow {
    /// The row that held these members before; none for a row to be added.
    std::optional<qint64> rowid;
    /// As the row's first figure named them.
    QStringList memberNames;
    /// Its members' name keys (see `Open::combinations`); kNone without dimension columns.
    std::size_t combination = kNone;
    /// By the measure column's number (see `Open::measureColumn`), as posted; `settle` keeps the value
    /// posted last of each column, in the columns' order.
    std::vector<std::pair<int, double>> values;

    void settle()
    {
        std::stable_sort(values.begin(), values.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto last = std::unique(values.rbegin(), values.rend(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; });
        values.erase(values.begin(), last.base());
    }
};

} // namespace

struct FactWriter::Open {
    Open(const QString& path, FileLock lock)
        // Used by this thread alone, so that SQLite need not lock the connection for every value bound.
        : lock(std::move(lock)),
          database(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX)
    {
    }

    /// The statement that writes these measure columns into a row: an insert with the dimension columns
    /// first, or an update by rowid; made once for each set of columns.
    SQLite::Statement& statement(const PendingRow& row, const QStringList& dimensionColumns);
    void write(const PendingRow& row, const QStringList& dimensionColumns);
    void flush(const QStringList& dimensionColumns);
    /// The number of the measure column of this caption, or -1 when the table has no such column.
    int measureColumn(const QString& caption);
    /// The number of these member names (see `spellings`), given them when they are new.
    qsizetype spellingOf(const QStringList& memberNames);
    /// The pending row of the members of this spelling, added when there is none.
    PendingRow& pendingRow(qsizetype spelling, qint64& rowsAdded, qint64& rowsUpdated);

    FileLock lock;
    SQLite::Database database;
    /// As the database spells it.
    QString table;
    /// The table's columns, as `columnKey` gives them.
    QSet<QString> columns;
    /// The row of each combination of members, by their `nameKey`s in column order.
    QHash<QStringList, qint64> rows;
    /// Each spelling of members that figures were posted under, numbered in the order of its first
    /// figure, and the combination of name keys that it spells. Numbers stand as long as the writer,
    /// so that a caller can keep them and only new spellings cost the name keys.
    struct Spelling {
        QStringList names;
        std::size_t combination = kNone;
    };
    std::vector<Spelling> spellings;
    QHash<QStringList, qsizetype> spellingsByNames;
    /// Each combination of name keys that a spelling gave, and its row in `pending` if it has one there.
    struct Combination {
        QStringList key;
        std::size_t pending = kNone;
    };
    std::vector<Combination> combinations;
    QHash<QStringList, std::size_t> combinationsByKey;
    /// In the order of their first figures; a row with members is there once.
    std::vector<PendingRow> pending;
    qsizetype pendingValues = 0;
    /// The measure columns that figures were posted to, numbered from 0: by caption as posted, by
    /// `columnKey`, and the name as first posted.
    QHash<QString, int> measuresByCaption;
    QHash<QString, int> measuresByKey;
    QStringList measureNames;
    /// By -1 for an update or -2 for an insert, then the measure columns' numbers.
    QHash<QList<int>, std::shared_ptr<SQLite::Statement>> statements;
    /// Last, so that it ends before the statements and the database.
    std::optional<SQLite::Transaction> transaction;
};

SQLite::Statement& FactWriter::Open::statement(const PendingRow& row, const QStringList& dimensionColumns)
{
    QList<int> signature{row.rowid ? -1 : -2};
    for (const auto& [measure, value] : row.values)
        signature << measure;
    std::shared_ptr<SQLite::Statement>& made = statements[signature];
    if (made)
        return *made;
    QStringList measures;
    for (const auto& [measure, value] : row.values)
        measures << quotedIdentifier(measureNames[measure]) +
                        (row.rowid ? QStringLiteral(" = ?") : QString());
    if (row.rowid) {
        made = std::make_shared<SQLite::Statement>(
            database, utf8(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                               .arg(quotedIdentifier(table), measures.join(", "))));
        return *made;
    }
    QStringList names;
    for (const QString& column : dimensionColumns)
        names << quotedIdentifier(column);
    names << measures;
    const QStringList marks(names.size(), QStringLiteral("?"));
    made = std::make_shared<SQLite::Statement>(
        database, utf8(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quotedIdentifier(table), names.join(", "), marks.join(", "))));
    return *made;
}

void FactWriter::Open::write(const PendingRow& row, const QStringList& dimensionColumns)
{
    SQLite::Statement& statement = this->statement(row, dimensionColumns);
    statement.reset();
    int at = 1;
    if (!row.rowid)
        for (const QString& name : row.memberNames)
            statement.bind(at++, utf8(name));
    for (const auto& [measure, value] : row.values)
        statement.bind(at++, value);
    if (row.rowid)
        statement.bind(at, static_cast<int64_t>(*row.rowid));
    statement.exec();
}

void FactWriter::Open::flush(const QStringList& dimensionColumns)
{
    for (PendingRow& row : pending) {
        row.settle();
        write(row, dimensionColumns);
        if (row.combination == kNone)
            continue;
        Combination& combination = combinations[row.combination];
        if (!row.rowid)
            rows.insert(combination.key, qint64(database.getLastInsertRowid()));
        combination.pending = kNone;
    }
    pending.clear();
    pendingValues = 0;
}

int FactWriter::Open::measureColumn(const QString& caption)
{
    const auto known = measuresByCaption.constFind(caption);
    if (known != measuresByCaption.cend())
        return *known;
    const QString key = columnKey(caption);
    if (!columns.contains(key))
        return -1;
    const auto numbered = measuresByKey.constFind(key);
    const int number = numbered != measuresByKey.cend() ? *numbered : int(measureNames.size());
    if (number == measureNames.size()) {
        measuresByKey.insert(key, number);
        measureNames << caption;
    }
    measuresByCaption.insert(caption, number);
    return number;
}

qsizetype FactWriter::Open::spellingOf(const QStringList& memberNames)
{
    if (const auto known = spellingsByNames.constFind(memberNames); known != spellingsByNames.cend())
        return *known;
    Spelling spelling{memberNames, kNone};
    if (!memberNames.isEmpty()) {
        QStringList key;
        key.reserve(memberNames.size());
        for (const QString& name : memberNames)
            key << nameKey(name);
        auto keyed = combinationsByKey.constFind(key);
        if (keyed == combinationsByKey.cend()) {
            combinations.push_back({key, kNone});
            keyed = combinationsByKey.insert(key, combinations.size() - 1);
        }
        spelling.combination = *keyed;
    }
    spellings.push_back(std::move(spelling));
    return *spellingsByNames.insert(memberNames, qsizetype(spellings.size() - 1));
}

PendingRow& FactWriter::Open::pendingRow(qsizetype number, qint64& rowsAdded, qint64& rowsUpdated)
{
    const Spelling& spelling = spellings[std::size_t(number)];
    if (spelling.combination == kNone) {
        // Without dimension columns no row can match: each figure adds one.
        pending.push_back({std::nullopt, spelling.names, kNone, {}});
        ++rowsAdded;
        return pending.back();
    }
    Combination& combination = combinations[spelling.combination];
    if (combination.pending != kNone) {
        ++rowsUpdated;
        return pending[combination.pending];
    }
    const auto held = rows.constFind(combination.key);
    pending.push_back({held == rows.cend() ? std::nullopt : std::optional(held.value()),
                       spelling.names,
                       spelling.combination,
                       {}});
    ++(pending.back().rowid ? rowsUpdated : rowsAdded);
    combination.pending = pending.size() - 1;
    return pending.back();
}

FactWriter::FactWriter(const QString& databaseFile, const std::vector<FactColumn>& columns)
    : m_databaseFile(databaseFile)
{
    for (const FactColumn& column : columns)
        if (column.kind == FactColumn::Kind::Dimension)
            m_dimensionColumns << column.name;
    if (!QFileInfo::exists(databaseFile))
        throw Error(kSource, QStringLiteral("The cube database \"%1\" is missing, so the figures cannot be "
                                            "loaded. Build the cube, which makes it, and load again.")
                                 .arg(shownPath(databaseFile)));
    FileLock lock = lockDatabase(databaseFile);
    guarded(databaseFile, [&] {
        m_open = std::make_unique<Open>(databaseFile, std::move(lock));
        SQLite::Database& database = m_open->database;
        SQLite::Statement table(
            database, "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = 'fact'");
        if (!table.executeStep())
            throw Error(kSource, QStringLiteral("The cube database \"%1\" has no fact table, so the figures "
                                                "cannot be loaded. Build the cube, which makes it, and load "
                                                "again.")
                                     .arg(shownPath(databaseFile)));
        m_open->table = columnText(table.getColumn(0));
        SQLite::Statement names(database, "SELECT name FROM pragma_table_info(?)");
        names.bind(1, utf8(m_open->table));
        while (names.executeStep())
            m_open->columns.insert(columnKey(columnText(names.getColumn(0))));
        QStringList selected{QStringLiteral("rowid")};
        for (const QString& column : m_dimensionColumns) {
            if (!m_open->columns.contains(columnKey(column)))
                throw Error(kSource, QStringLiteral("The fact table in \"%1\" has no column \"%2\" for the "
                                                    "dimension of that name, so no figure can be placed. "
                                                    "Build the cube, which adds the column, and load again.")
                                         .arg(shownPath(databaseFile), column));
            selected << quotedIdentifier(column);
        }
        m_open->transaction.emplace(database, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement rows(database,
                               utf8(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                        .arg(selected.join(", "), quotedIdentifier(m_open->table))));
        NameKeys keys;
        while (rows.executeStep())
            if (const std::optional<QStringList> key = rowKey(rows, 1, int(m_dimensionColumns.size()), keys))
                if (!key->isEmpty() && !m_open->rows.contains(*key))
                    m_open->rows.insert(*key, rows.getColumn(0).getInt64());
    });
}

FactWriter::~FactWriter() = default;

FactWriter::Open& FactWriter::open()
{
    if (!m_open)
        throw Error(kSource, QStringLiteral("Figures were posted to a fact table that is no longer open."));
    return *m_open;
}

template <typename Work>
auto FactWriter::ending(Work work)
{
    try {
        return work();
    } catch (...) {
        m_open.reset();
        throw;
    }
}

void FactWriter::post(const QStringList& memberNames, const QString& measureColumn, double figure)
{
    const qsizetype members = membersNumber(memberNames);
    post(members, measureNumber(measureColumn), figure);
}

qsizetype FactWriter::membersNumber(const QStringList& memberNames)
{
    Open& open = this->open();
    return ending([&] {
        if (memberNames.size() != m_dimensionColumns.size())
            throw Error(kSource, QStringLiteral("A figure names %1 members, but the fact table has %2 "
                                                "dimension columns.")
                                     .arg(memberNames.size())
                                     .arg(m_dimensionColumns.size()));
        return open.spellingOf(memberNames);
    });
}

int FactWriter::measureNumber(const QString& measureColumn)
{
    Open& open = this->open();
    return ending([&] {
        const int measure = open.measureColumn(measureColumn);
        if (measure < 0)
            throw Error(kSource,
                        QStringLiteral("The fact table in \"%1\" has no column \"%2\" for the measure of "
                                       "that caption, so its figures cannot be loaded. Build the cube, "
                                       "which adds the column, and load again.")
                            .arg(shownPath(m_databaseFile), measureColumn));
        return measure;
    });
}

void FactWriter::post(qsizetype members, int measure, double figure)
{
    Open& open = this->open();
    if (members < 0 || std::size_t(members) >= open.spellings.size() || measure < 0 ||
        measure >= open.measureNames.size())
        throw Error(kSource, QStringLiteral("A figure was posted under members or a measure that the fact "
                                            "table was not asked for."));
    ending([&] {
        // The lock, held since the index was read, kept the table as the last transaction left it.
        if (!open.transaction)
            guarded(m_databaseFile,
                    [&] { open.transaction.emplace(open.database, SQLite::TransactionBehavior::IMMEDIATE); });
        open.pendingRow(members, m_rowsAdded, m_rowsUpdated).values.emplace_back(measure, figure);
        if (++open.pendingValues >= kFlushValues)
            guarded(m_databaseFile, [&] { open.flush(m_dimensionColumns); });
    });
}

void FactWriter::commit()
{
    if (!m_open || !m_open->transaction)
        return;
    try {
        guarded(m_databaseFile, [&] {
            m_open->flush(m_dimensionColumns);
            m_open->transaction->commit();
        });
    } catch (...) {
        m_open.reset();
        throw;
    }
    m_open->transaction.reset();
}

} // namespace quorlin
