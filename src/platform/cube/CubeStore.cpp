#include "platform/cube/CubeStore.h"

#include "platform/cube/Cube.h"
#include "platform/cube/CubeFile.h"
#include "platform/cube/NameKey.h"
#include "platform/system/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <SQLiteCpp/SQLiteCpp.h>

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

/// Opens an existing store, making sure first through a connection that only reads that it is one.
SQLite::Database openStore(const QString& path, int mode)
{
    try {
        SQLite::Database reader(fileName(path), SQLite::OPEN_READONLY);
        if (!reader.tableExists("cube_definitions"))
            fail(QString("%1 is not a cube store: it holds no cube definitions").arg(path));
        SQLite::Statement(reader, checkTable).executeStep();
        if (mode == SQLite::OPEN_READONLY)
            return reader;
        return SQLite::Database(fileName(path), mode);
    } catch (const SQLite::Exception& exception) {
        fail(QString("%1 is not a cube store: %2").arg(path, QString::fromUtf8(exception.what())));
    }
}

template <typename Work>
auto guarded(const QString& path, Work work)
{
    try {
        return work();
    } catch (const SQLite::Exception& exception) {
        fail(QString("The cube store %1 cannot be used: %2").arg(path, QString::fromUtf8(exception.what())));
    }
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

void writeDefinition(const QString& definitionFile, const QByteArray& definition)
{
    QSaveFile file(definitionFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(definition) != definition.size() || !file.commit())
        fail(QString("%1 cannot be written: %2").arg(definitionFile, file.errorString()));
}

} // namespace

int CubeStore::cubeCount() const
{
    if (holdsNothing(m_path))
        return 0;
    SQLite::Database store = openStore(m_path, SQLite::OPEN_READONLY);
    return guarded(m_path, [&] { return store.execAndGet(countCubes).getInt(); });
}

QString CubeStore::cubeName(int index) const
{
    if (holdsNothing(m_path) || index < 1)
        return {};
    SQLite::Database store = openStore(m_path, SQLite::OPEN_READONLY);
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
        SQLite::Database store = openStore(m_path, SQLite::OPEN_READONLY);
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
    const bool isNew = !QFileInfo::exists(m_path);
    SQLite::Database store =
        isNew ? guarded(m_path,
                        [&] {
                            return SQLite::Database(fileName(m_path),
                                                    SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                        })
              : openStore(m_path, SQLite::OPEN_READWRITE);
    guarded(m_path, [&] {
        SQLite::Transaction transaction(store);
        if (isNew)
            store.exec(createTable);
        SQLite::Statement insert(store, replaceCube);
        insert.bind(1, utf8(nameKey(name)));
        insert.bind(2, utf8(name));
        insert.bind(3, definition.constData(), int(definition.size()));
        insert.exec();
        transaction.commit();
    });
}

} // namespace quorlin
