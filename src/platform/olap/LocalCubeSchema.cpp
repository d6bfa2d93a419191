/*
 * Creates the tables of a local cube, translates dimension kinds to and from their stored numbers,
 * and computes a digest of the stored content. For the digest, each content table is read row by
 * row and fed to a small buffer that hands its bytes to the hash in large blocks. Table order,
 * column order and row order all enter the result, so changing any of them gives another digest
 * for the same cube.
 */
#include "platform/olap/LocalCubeSchema.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cstring>

namespace quorlin::localcube {
namespace {

const char* const kTables[] = {
    "CREATE TABLE cube_file (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
    "CREATE TABLE dimensions (id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind INTEGER NOT NULL)",
    "CREATE TABLE hierarchies (dimension INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL)",
    "CREATE TABLE levels (dimension INTEGER NOT NULL, hierarchy INTEGER NOT NULL, depth INTEGER NOT NULL, "
    "name TEXT NOT NULL)",
    "CREATE TABLE members (id INTEGER PRIMARY KEY, dimension INTEGER NOT NULL, hierarchy INTEGER NOT NULL, "
    "parent INTEGER, name TEXT NOT NULL, caption TEXT NOT NULL)",
    "CREATE TABLE calculations (id INTEGER PRIMARY KEY, name TEXT NOT NULL, formula TEXT NOT NULL, "
    "solve_order INTEGER NOT NULL, enabled INTEGER NOT NULL)",
    "CREATE TABLE calculation_pins (calculation INTEGER NOT NULL, dimension INTEGER NOT NULL, "
    "member INTEGER NOT NULL)",
    "CREATE TABLE figures (block INTEGER PRIMARY KEY, cells BLOB NOT NULL)",
};

// Every table of kTables except cube_file, which stores the digest itself and so cannot be covered
// by it. A new content table has to be named in both lists, or changes in it go unnoticed by the
// digest.
const char* const kContentTables[] = {"dimensions",   "hierarchies",      "levels", "members",
                                      "calculations", "calculation_pins", "figures"};

/// What goes into the digest, gathered into blocks: the hash takes a block far faster than the several
/// small pieces of every figure one by one, and gives the same digest.
class DigestInput {
public:
    explicit DigestInput(QCryptographicHash& hash) : m_hash(hash) { m_block.reserve(kBlock); }
    // Hands over the last, partly filled block, so the hash is complete only once this object is
    // gone.
    ~DigestInput() { flush(); }
    DigestInput(const DigestInput&) = delete;
    DigestInput& operator=(const DigestInput&) = delete;

    void add(QByteArrayView bytes)
    {
        m_block.append(bytes);
        // A piece is never split: a blob of 81920 bytes is appended whole and flushed at once, so
        // a block can be larger than kBlock.
        if (m_block.size() >= kBlock)
            flush();
    }

    void addNumber(quint64 number)
    {
        // The byte order is fixed so that machines of either endianness get the same digest.
        const quint64 little = qToLittleEndian(number);
        add(QByteArrayView(reinterpret_cast<const char*>(&little), sizeof little));
    }

    /// Each value goes in with its type, and texts and blobs with their length, so that one value cannot
    /// run into the next.
    void addColumn(const SQLite::Column& column)
    {
        const int type = column.getType();
        addNumber(quint64(type));
        switch (type) {
        case SQLITE_INTEGER:
            addNumber(quint64(column.getInt64()));
            break;
        case SQLITE_FLOAT: {
            const double value = column.getDouble();
            quint64 bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            addNumber(bits);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            addNumber(quint64(column.getBytes()));
            add(QByteArrayView(static_cast<const char*>(column.getBlob()), column.getBytes()));
            break;
        // A NULL, such as the parent of a root member, adds its type alone.
        default:
            break;
        }
    }

    void flush()
    {
        m_hash.addData(m_block);
        m_block.clear();
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    QCryptographicHash& m_hash;
    QByteArray m_block;
};

} // namespace

void createTables(SQLite::Database& database)
{
    for (const char* table : kTables)
        database.exec(table);
}

int kindCode(DimensionKind kind)
{
    switch (kind) {
    case DimensionKind::Time:
        return 1;
    case DimensionKind::Measures:
        return 2;
    case DimensionKind::Category:
        break;
    }
    // Category leaves the switch by its break and gets its code here.
    return 3;
}

// The inverse of kindCode; 0 or 4, for example, gives nothing.
std::optional<DimensionKind> kindOfCode(int code)
{
    switch (code) {
    case 1:
        return DimensionKind::Time;
    case 2:
        return DimensionKind::Measures;
    case 3:
        return DimensionKind::Category;
    default:
        return std::nullopt;
    }
}

QByteArray contentDigest(SQLite::Database& database)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    {
        // The inner scope ends this object before the result is taken; otherwise the bytes still
        // waiting in its block would be missing from the digest.
        DigestInput input(hash);
        for (const char* table : kContentTables) {
            input.add(QByteArrayView(table));
            // Without an explicit order SQLite may return rows in any sequence. Where a table has
            // an INTEGER PRIMARY KEY, rowid is that key.
            SQLite::Statement rows(database, std::string("SELECT * FROM ") + table + " ORDER BY rowid");
            input.addNumber(quint64(rows.getColumnCount()));
            while (rows.executeStep())
                for (int column = 0; column < rows.getColumnCount(); ++column)
                    input.addColumn(rows.getColumn(column));
        }
    }
    return hash.result().toHex();
}

} // namespace quorlin::localcube
