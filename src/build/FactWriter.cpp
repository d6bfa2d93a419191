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

#include <optional>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Data load");
const QString kWhat = QStringLiteral("the cube database");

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

/// The row's members as the index keys them; nothing when one is missing, since such a row matches no
/// figure.
std::optional<QStringList> rowKey(SQLite::Statement& query, int firstColumn, int count)
{
    QStringList key;
    for (int at = firstColumn; at < firstColumn + count; ++at) {
        const SQLite::Column value = query.getColumn(at);
        if (value.isNull())
            return std::nullopt;
        key << nameKey(columnText(value));
    }
    return key;
}

} // namespace

struct FactWriter::Open {
    Open(const QString& path, FileLock lock)
        : lock(std::move(lock)), database(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE)
    {
    }

    FileLock lock;
    SQLite::Database database;
    /// As the database spells it.
    QString table;
    /// The table's columns, as `columnKey` gives them.
    QSet<QString> columns;
    /// The row of each combination of members, by their `nameKey`s in column order.
    QHash<QStringList, qint64> rows;
    /// By the measure column's `columnKey`.
    QHash<QString, std::shared_ptr<SQLite::Statement>> inserts;
    QHash<QString, std::shared_ptr<SQLite::Statement>> updates;
    /// Last, so that it ends before the statements and the database.
    std::optional<SQLite::Transaction> transaction;
};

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
        while (rows.executeStep())
            if (const std::optional<QStringList> key = rowKey(rows, 1, int(m_dimensionColumns.size())))
                if (!key->isEmpty() && !m_open->rows.contains(*key))
                    m_open->rows.insert(*key, rows.getColumn(0).getInt64());
    });
}

FactWriter::~FactWriter() = default;

void FactWriter::post(const QStringList& memberNames, const QString& measureColumn, double value)
{
    if (!m_open || !m_open->transaction)
        throw Error(kSource, QStringLiteral("Figures were posted to a fact table that is no longer open."));
    if (memberNames.size() != m_dimensionColumns.size())
        throw Error(kSource, QStringLiteral("A figure names %1 members, but the fact table has %2 dimension "
                                            "columns.")
                                 .arg(memberNames.size())
                                 .arg(m_dimensionColumns.size()));
    const QString measureKey = columnKey(measureColumn);
    if (!m_open->columns.contains(measureKey))
        throw Error(kSource,
                    QStringLiteral("The fact table in \"%1\" has no column \"%2\" for the measure of "
                                   "that caption, so its figures cannot be loaded. Build the cube, "
                                   "which adds the column, and load again.")
                        .arg(shownPath(m_databaseFile), measureColumn));
    QStringList key;
    for (const QString& name : memberNames)
        key << nameKey(name);

    guarded(m_databaseFile, [&] {
        SQLite::Database& database = m_open->database;
        const QString table = quotedIdentifier(m_open->table);
        const QString measure = quotedIdentifier(measureColumn);
        const auto row = key.isEmpty() ? m_open->rows.cend() : m_open->rows.constFind(key);
        if (row != m_open->rows.cend()) {
            std::shared_ptr<SQLite::Statement>& update = m_open->updates[measureKey];
            if (!update)
                update = std::make_shared<SQLite::Statement>(
                    database,
                    utf8(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, measure)));
            update->reset();
            update->bind(1, value);
            update->bind(2, static_cast<int64_t>(row.value()));
            update->exec();
            ++m_rowsUpdated;
            return;
        }
        std::shared_ptr<SQLite::Statement>& insert = m_open->inserts[measureKey];
        if (!insert) {
            QStringList names;
            for (const QString& column : m_dimensionColumns)
                names << quotedIdentifier(column);
            names << measure;
            const QStringList marks(names.size(), QStringLiteral("?"));
            insert = std::make_shared<SQLite::Statement>(
                database, utf8(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, names.join(", "), marks.join(", "))));
        }
        insert->reset();
        int at = 1;
        for (const QString& name : memberNames)
            insert->bind(at++, utf8(name));
        insert->bind(at, value);
        insert->exec();
        if (!key.isEmpty())
            m_open->rows.insert(key, qint64(database.getLastInsertRowid()));
        ++m_rowsAdded;
    });
}

void FactWriter::commit()
{
    if (!m_open || !m_open->transaction)
        return;
    guarded(m_databaseFile, [&] { m_open->transaction->commit(); });
    m_open->transaction.reset();
}

} // namespace quorlin
