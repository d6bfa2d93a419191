/*
 * Reads the bytes of a local cube file back into a LocalCube, in stages that each refuse what the
 * next could not handle. The header is checked first, then the bytes are opened as a SQLite
 * database in memory, then format, version and checksum are compared, and only then are the tables
 * decoded. Dimensions, hierarchies, members, calculations and figures must be read in that order,
 * because the range checks of each use the counts of those before. SQLite's exceptions and the
 * cube model's errors from these stages end as an Error that names the file.
 */
#include "platform/olap/LocalCubeFile.h"
#include "platform/olap/LocalCubeSchema.h"
#include "platform/system/Error.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QtEndian>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <climits>
#include <cstring>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Local cube file");
constexpr char kSqliteMagic[] = "SQLite format 3";
// The length of the header at the start of a SQLite database file.
constexpr qsizetype kHeaderSize = 100;

QString text(const SQLite::Column& column)
{
    return QString::fromUtf8(column.getText());
}

/// Reads one file, refusing it with an Error that names its origin and what is wrong.
class Reader {
public:
    explicit Reader(const QString& origin) : m_origin(QDir::toNativeSeparators(origin)) {}

    LocalCube read(const QByteArray& bytes) const;

private:
    // For bytes that are something else altogether, where `damaged` is for a local cube file that
    // does not hold together.
    [[noreturn]] void notALocalCube() const;
    [[noreturn]] void damaged(const QString& what) const;

    void checkImage(const QByteArray& bytes) const;
    void load(SQLite::Database& database, const QByteArray& bytes) const;
    /// The keys of "cube_file", once they show a local cube file of a version that this program reads.
    QHash<QString, QString> fileFacts(SQLite::Database& database) const;
    LocalCube decode(SQLite::Database& database, const QString& name) const;

    /// The column's number, which must lie from `low` to below `high`.
    int number(const SQLite::Column& column, qint64 low, qint64 high, const char* what) const;
    void readDimensions(SQLite::Database& database, LocalCube& cube) const;
    void readHierarchies(SQLite::Database& database, LocalCube& cube) const;
    void readMembers(SQLite::Database& database, LocalCube& cube) const;
    void readCalculations(SQLite::Database& database, LocalCube& cube) const;
    void readFigures(SQLite::Database& database, LocalCube& cube) const;

    QString m_origin;
};

void Reader::notALocalCube() const
{
    throw Error(kSource, QStringLiteral("\"%1\" is not a local cube file.").arg(m_origin));
}

void Reader::damaged(const QString& what) const
{
    throw Error(kSource, QStringLiteral("The local cube file \"%1\" is damaged (%2). Build the cube again.")
                             .arg(m_origin, what));
}

LocalCube Reader::read(const QByteArray& bytes) const
{
    checkImage(bytes);
    SQLite::Database database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    load(database, bytes);
    try {
        const QHash<QString, QString> facts = fileFacts(database);
        // Comes after fileFacts, so that a file of another version is reported as such and not as
        // damaged, and before decode, so that no table is turned into a cube unless the content
        // matches.
        if (localcube::contentDigest(database) != facts.value(localcube::kContentKey).toLatin1())
            damaged(QStringLiteral("its content does not match its checksum"));
        return decode(database, facts.value(localcube::kCubeKey));
    } catch (const SQLite::Exception& exception) {
        damaged(QString::fromUtf8(exception.what()));
    }
}

/// A file cut short keeps a header that counts more pages than it holds.
void Reader::checkImage(const QByteArray& bytes) const
{
    // The comparison takes in the string's closing zero, which is the last of the 16 bytes of
    // SQLite's signature. The size is tested first, so that the signature and the header fields
    // below, which end at byte 95, lie within the bytes.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.constData(), kSqliteMagic, sizeof kSqliteMagic) != 0)
        notALocalCube();
    const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
    const quint16 pageSizeCode = qFromBigEndian<quint16>(header + 16);
    // The field has two bytes and cannot hold 65536, so SQLite writes that page size as 1. Other
    // sizes stand as they are: 4096 means 4096.
    const qint64 pageSize = pageSizeCode == 1 ? 65536 : pageSizeCode;
    // Held in 64 bits, as the product with the page size can exceed 32. Three pages of 4096 bytes
    // call for a file of exactly 12288 bytes.
    const qint64 pages = qFromBigEndian<quint32>(header + 28);
    // SQLite takes the page count in the header as valid only when the change counter at offset 24
    // equals the number at offset 92, which is written along with the count. When they differ, the
    // size is not judged here and the later stages decide.
    const bool countIsValid = qFromBigEndian<quint32>(header + 24) == qFromBigEndian<quint32>(header + 92);
    if (countIsValid && pages * pageSize != bytes.size())
        damaged(QStringLiteral("it holds %1 bytes where it should hold %2")
                    .arg(bytes.size())
                    .arg(pages * pageSize));
}

void Reader::load(SQLite::Database& database, const QByteArray& bytes) const
{
    // The database is to free the image itself, which SQLite allows only for memory from its own
    // allocator, so the bytes are copied into such a block. The copy also makes the database
    // independent of how long `bytes` lives.
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(bytes.size())));
    if (!image)
        throw std::bad_alloc();
    std::memcpy(image, bytes.constData(), size_t(bytes.size()));
    // SQLite frees the copy when the database closes, or at once when this fails.
    if (sqlite3_deserialize(database.getHandle(), "main", image, bytes.size(), bytes.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        damaged(QString::fromUtf8(sqlite3_errmsg(database.getHandle())));
}

QHash<QString, QString> Reader::fileFacts(SQLite::Database& database) const
{
    // A SQLite database without this table belongs to something else, so it is refused as no local
    // cube file and not as a damaged one.
    if (!database.tableExists("cube_file"))
        notALocalCube();
    QHash<QString, QString> facts;
    SQLite::Statement query(database, "SELECT key, value FROM cube_file");
    while (query.executeStep())
        facts.insert(text(query.getColumn(0)), text(query.getColumn(1)));
    if (facts.value(localcube::kFormatKey) != QLatin1String(localCubeFormat))
        notALocalCube();
    bool isNumber = false;
    // A missing version and one that is not a number both leave `isNumber` false.
    const int version = facts.value(localcube::kVersionKey).toInt(&isNumber);
    if (!isNumber || version < 1)
        damaged(QStringLiteral("it has no format version"));
    // Exactly one version is accepted: where this program has 2, a file with 1 is refused as older
    // and one with 3 as newer.
    if (version != localCubeVersion)
        throw Error(kSource, QStringLiteral("The local cube file \"%1\" was written by %2 version of this "
                                            "program (format version %3; this version reads %4). %5")
                                 .arg(m_origin, version > localCubeVersion ? "a newer" : "an older")
                                 .arg(version)
                                 .arg(localCubeVersion)
                                 .arg(version > localCubeVersion
                                          ? QStringLiteral("Open it with the newer version, or build the "
                                                           "cube again with this one.")
                                          : QStringLiteral("Build the cube again.")));
    return facts;
}

/// What the cube model refuses while the file is read means a damaged file too.
LocalCube Reader::decode(SQLite::Database& database, const QString& name) const
{
    LocalCube cube;
    cube.name = name;
    try {
        readDimensions(database, cube);
        readHierarchies(database, cube);
        readMembers(database, cube);
        readCalculations(database, cube);
        readFigures(database, cube);
    } catch (const Error& error) {
        // An Error with this source already names the file and the damage, so it passes unchanged;
        // wrapping it would put one message inside another. Errors from the cube model, such as a
        // member below its hierarchy's last level, do not name the file and are wrapped.
        if (error.source() != kSource)
            damaged(error.description());
        throw;
    }
    return cube;
}

int Reader::number(const SQLite::Column& column, qint64 low, qint64 high, const char* what) const
{
    // The range is tested in 64 bits, so a value too large for an int is refused before the cast
    // could cut it short. The type is tested as well, because SQLite converts text, reals and null
    // to a number when asked for one, null to 0.
    const qint64 value = column.getInt64();
    if (!column.isInteger() || value < low || value >= high)
        damaged(QStringLiteral("a %1 is out of range").arg(what));
    return int(value);
}

void Reader::readDimensions(SQLite::Database& database, LocalCube& cube) const
{
    SQLite::Statement query(database, "SELECT id, name, kind FROM dimensions ORDER BY id");
    while (query.executeStep()) {
        const int id = cube.space.dimensionCount();
        // The range from `id` to below `id + 1` admits one value, so ids must run 0, 1, 2 without
        // gaps or repeats: after two dimensions only 2 is accepted. Hierarchies, members,
        // calculations and blocks of figures are held to the same rule below.
        number(query.getColumn(0), id, id + 1, "dimension");
        // Codes 1 to 3 pass. The result is dereferenced at once, so this range must not admit a
        // code that has no kind.
        const auto kind = localcube::kindOfCode(number(query.getColumn(2), 1, 4, "dimension kind"));
        cube.addDimension(text(query.getColumn(1)), *kind);
    }
}

void Reader::readHierarchies(SQLite::Database& database, LocalCube& cube) const
{
    const int dimensions = cube.space.dimensionCount();
    // Level names by dimension and hierarchy, gathered first because addHierarchy takes all names
    // of a hierarchy at once. A hierarchy without level rows gets an empty list, and addMember
    // then refuses any member in it.
    QHash<std::pair<int, int>, QStringList> levels;
    SQLite::Statement levelQuery(database, "SELECT dimension, hierarchy, depth, name FROM levels "
                                           "ORDER BY dimension, hierarchy, depth");
    while (levelQuery.executeStep()) {
        QStringList& names = levels[{number(levelQuery.getColumn(0), 0, dimensions, "level's dimension"),
                                     number(levelQuery.getColumn(1), 0, INT_MAX, "level's hierarchy")}];
        // Rows come sorted by depth, so the depth must equal the number of names gathered so far:
        // the third level has depth 2.
        number(levelQuery.getColumn(2), names.size(), names.size() + 1, "level");
        names << text(levelQuery.getColumn(3));
    }
    SQLite::Statement query(database,
                            "SELECT dimension, position, name FROM hierarchies ORDER BY dimension, position");
    while (query.executeStep()) {
        const int dimension = number(query.getColumn(0), 0, dimensions, "hierarchy's dimension");
        const int position = cube.hierarchyCount(dimension);
        number(query.getColumn(1), position, position + 1, "hierarchy");
        cube.addHierarchy(dimension, text(query.getColumn(2)), levels.value({dimension, position}));
    }
}

void Reader::readMembers(SQLite::Database& database, LocalCube& cube) const
{
    SQLite::Statement query(database, "SELECT id, dimension, hierarchy, parent, name, caption FROM members "
                                      "ORDER BY id");
    while (query.executeStep()) {
        const MemberId id = cube.space.memberCount();
        number(query.getColumn(0), id, id + 1, "member");
        const int dimension =
            number(query.getColumn(1), 0, cube.space.dimensionCount(), "member's dimension");
        // The dimension had to pass its own check first, since hierarchyCount uses it as an index.
        const int hierarchy =
            number(query.getColumn(2), 0, cube.hierarchyCount(dimension), "member's hierarchy");
        // Null marks a top member. Any other parent must have a smaller id, so it is in the cube
        // already and no cycle can arise: member 5 may name 0 to 4. Whether the parent lies in the
        // same hierarchy is left to addMember.
        const SQLite::Column parent = query.getColumn(3);
        cube.addMember(dimension, hierarchy, text(query.getColumn(4)), text(query.getColumn(5)),
                       parent.isNull() ? kNoMember : number(parent, 0, id, "member's parent"));
    }
}

void Reader::readCalculations(SQLite::Database& database, LocalCube& cube) const
{
    // Pins by calculation id, read before the calculations so that each can be added complete. A
    // calculation without rows here gets a default tuple, which pins nothing.
    QHash<int, MemberTuple> pins;
    SQLite::Statement pinQuery(database, "SELECT calculation, dimension, member FROM calculation_pins");
    while (pinQuery.executeStep())
        pins[number(pinQuery.getColumn(0), 0, INT_MAX, "calculation")].set(
            number(pinQuery.getColumn(1), 0, cube.space.dimensionCount(), "pinned dimension"),
            number(pinQuery.getColumn(2), 0, cube.space.memberCount(), "pinned member"));
    SQLite::Statement query(database,
                            "SELECT id, name, formula, solve_order, enabled FROM calculations ORDER BY id");
    while (query.executeStep()) {
        const CalculationId id = cube.space.calculationCount();
        number(query.getColumn(0), id, id + 1, "calculation");
        cube.space.addCalculation({text(query.getColumn(1)), text(query.getColumn(2)),
                                   number(query.getColumn(3), INT_MIN, INT_MAX, "solve order"),
                                   number(query.getColumn(4), 0, 2, "enabled flag") == 1, pins.value(id)});
    }
}

void Reader::readFigures(SQLite::Database& database, LocalCube& cube) const
{
    const int dimensions = cube.space.dimensionCount();
    const qsizetype bytesEach = localcube::figureBytes(dimensions);
    SQLite::Statement query(database, "SELECT block, cells FROM figures ORDER BY block");
    for (qint64 block = 0; query.executeStep(); ++block) {
        number(query.getColumn(0), block, block + 1, "block of figures");
        const SQLite::Column cells = query.getColumn(1);
        // The loop below ends only when `at` meets `end` exactly, so a blob that does not divide
        // into whole figures would carry it past the end. An empty blob passes and holds no
        // figures.
        if (!cells.isBlob() || cells.getBytes() % bytesEach != 0)
            damaged(QStringLiteral("a block of figures does not hold whole figures"));
        const auto* at = static_cast<const uchar*>(cells.getBlob());
        // A figure is a 4-byte member id for each dimension and then an 8-byte double, all
        // little-endian: 20 bytes with three dimensions. The inner loop steps over the ids, this
        // step over the value, and together they must equal `bytesEach`.
        for (const uchar* end = at + cells.getBytes(); at != end; at += 8) {
            MemberTuple cell;
            for (int d = 0; d < dimensions; ++d, at += 4) {
                // Ids and values may lie at odd addresses within the blob, which qFromLittleEndian
                // can read and a plain cast could not be relied on to do.
                const qint32 member = qFromLittleEndian<qint32>(at);
                if (member < 0 || member >= cube.space.memberCount())
                    damaged(QStringLiteral("a figure's member is out of range"));
                cell.set(d, member);
            }
            cube.space.setFigure(cell, qFromLittleEndian<double>(at));
        }
    }
}

} // namespace

LocalCube readLocalCube(const QByteArray& bytes, const QString& origin)
{
    return Reader(origin).read(bytes);
}

LocalCube readLocalCubeFile(const QString& path)
{
    QFile file(path);
    // Tested apart from opening, so that a missing file gets the advice to build the cube and
    // other failures the system's own reason.
    if (!file.exists())
        throw Error(kSource,
                    QStringLiteral("The local cube file \"%1\" does not exist. Build the cube first.")
                        .arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(kSource, QStringLiteral("The local cube file \"%1\" cannot be read: %2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString()));
    // The cube keeps nothing of the file, which closes on return, so the file can be replaced
    // while the cube is in use.
    return readLocalCube(file.readAll(), path);
}

} // namespace quorlin
