#include "platform/cube/CubeStore.h"

#include "platform/cube/Cube.h"
#include "platform/cube/CubeFile.h"
#include "platform/cube/NameKey.h"
#include "platform/system/Error.h"
#include "platform/system/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <optional>

namespace quorlin {
namespace {

const char* const createTable =
    "CREATE TABLE cube_definitions ("
    "name_key TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, definition BLOB NOT NULL)";
const char* const checkTable = "SELECT name_key, name, definition FROM cube_definitions LIMIT 0";
const char* const countCubes = "SELECT COUNT(*) FROM cube_definitions WHERE name <> ''";
const char* const nameAt =
    "SELECT name FROM cube_definitions WHERE name <> '' ORDER BY name_key LIMIT 1 OFFSET ?";
const char* const definitionOf = "SELECT definition FROM cube_definitions WHERE name_key = ?";
const char* const replaceCube =
    "INSERT OR REPLACE INTO cube_definitions (name_key, name, definition) VALUES (?, ?, ?)";

[[noreturn]] void fail(const QString& what)
{
    throw Error("Cube store", what);
}

std::string fileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

bool holdsNothing(const QString& path)
{
    return path.isEmpty() || !QFileInfo::exists(path);
}

/// Another program's transaction on the store is waited for this long before the store counts as busy.
constexpr int busyTimeout = 2000;

/// Why SQLite gave up on the file, in words for the user. While the file is being checked, a file or a
/// table that SQLite cannot make sense of is no store; later it is a store that cannot be used.
QString problem(const QString& path, const SQLite::Exception& exception, bool checking = false)
{
    const QString reason = QString::fromUtf8(exception.what());
    switch (exception.getErrorCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QString("The cube store %1 is in use by another program: %2").arg(path, reason);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
    case SQLITE_FORMAT:
        if (checking)
            return QString("%1 is not a cube store: %2").arg(path, reason);
        [[fallthrough]];
    default:
        return QString("The cube store %1 cannot be used: %2").arg(path, reason);
    }
}

/// Opens an existing store and makes sure that it is one. Even a reader asks to write, which SQLite
/// grants only where the file may be written: a store whose writer was killed in the middle of a
/// transaction is rolled back to its last commit on opening, rather than refused as unreadable.
SQLite::Database openStore(const QString& path)
{
    try {
        SQLite::Database store(fileName(path), SQLite::OPEN_READWRITE, busyTimeout);
        if (!store.tableExists("cube_definitions"))
            fail(QString("%1 is not a cube store: it holds no cube definitions").arg(path));
        SQLite::Statement(store, checkTable).executeStep();
        return store;
    } catch (const SQLite::Exception& exception) {
        fail(problem(path, exception, true));
    }
}

template <typename Work>
auto guarded(const QString& path, Work work)
{
    try {
        return work();
    } catch (const SQLite::Exception& exception) {
        fail(problem(path, exception));
    }
}

void insertCube(SQLite::Database& store, const QString& name, const QByteArray& definition)
{
    SQLite::Statement insert(store, replaceCube);
    insert.bind(1, utf8(nameKey(name)));
    insert.bind(2, utf8(name));
    insert.bind(3, definition.constData(), int(definition.size()));
    insert.exec();
}

/// Makes the store with its first cube beside the path and only then gives it the path, so that a
/// process killed on the way leaves no file there that the next start would refuse as no store. False,
/// storing nothing, when a file took the path meanwhile.
bool createStore(const QString& path, const QString& name, const QByteArray& definition)
{
    const QString fresh = createFileBeside(path, 0666);
    const auto removeFresh = qScopeGuard([&] { QFile::remove(fresh); });
    guarded(path, [&] {
        SQLite::Database store(fileName(fresh), SQLite::OPEN_READWRITE);
        SQLite::Transaction transaction(store);
        store.exec(createTable);
        insertCube(store, name, definition);
        transaction.commit();
    });
    syncFile(fresh);
    return moveFileInPlace(fresh, path, false);
}

QByteArray readDefinition(const QString& definitionFile)
{
    QFile file(definitionFile);
    if (!file.open(QIODevice::ReadOnly))
        fail(QString("%1 cannot be read: %2").arg(definitionFile, file.errorString()));
    const QByteArray definition = file.readAll();
    readCubeDefinition(definition, definitionFile);
    return definition;
}

/// Replaced whole or not at all, as the cube's own files are. A small file is buffered until it closes, so
/// a full disk refuses its bytes only then, too late for a save file, which would keep what was cut short.
void writeDefinition(const QString& definitionFile, const QByteArray& definition)
{
    try {
        replaceFile(definitionFile, definition, 0666);
    } catch (const Error& error) {
        throw Error(
            "Cube store",
            QString("%1 cannot be written: %2").arg(definitionFile, qt_error_string(error.systemCode())),
            error.systemCode());
    }
}

} // namespace

int CubeStore::cubeCount() const
{
    if (holdsNothing(m_path))
        return 0;
    SQLite::Database store = openStore(m_path);
    return guarded(m_path, [&] { return store.execAndGet(countCubes).getInt(); });
}

QString CubeStore::cubeName(int index) const
{
    if (holdsNothing(m_path) || index < 1)
        return {};
    SQLite::Database store = openStore(m_path);
    return guarded(m_path, [&] {
        SQLite::Statement query(store, nameAt);
        query.bind(1, index - 1);
        return query.executeStep() ? QString::fromStdString(query.getColumn(0).getString()) : QString();
    });
}

void CubeStore::extractCube(const QString& name, const QString& definitionFile) const
{
    std::optional<QByteArray> definition;
    if (!holdsNothing(m_path)) {
        SQLite::Database store = openStore(m_path);
        definition = guarded(m_path, [&] {
            SQLite::Statement query(store, definitionOf);
            query.bind(1, utf8(nameKey(name)));
            if (!query.executeStep())
                return std::optional<QByteArray>();
            const SQLite::Column column = query.getColumn(0);
            return std::optional(QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes()));
        });
    }
    if (!definition)
        fail(QString("The cube store %1 holds no cube %2").arg(m_path, name));
    writeDefinition(definitionFile, *definition);
}

void CubeStore::storeCube(const QString& name, const QString& definitionFile) const
{
    if (m_path.isEmpty())
        fail("No file is named to store the cube in");
    if (name.trimmed().isEmpty())
        fail(QString("A cube stored in %1 needs a name").arg(m_path));
    const QByteArray definition = readDefinition(definitionFile);
    if (!QFileInfo::exists(m_path) && createStore(m_path, name, definition))
        return;
    SQLite::Database store = openStore(m_path);
    guarded(m_path, [&] {
        SQLite::Transaction transaction(store);
        insertCube(store, name, definition);
        transaction.commit();
    });
}

} // namespace quorlin
