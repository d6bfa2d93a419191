/*
 * Turns a cube and its figures into the bytes of an SQLite database, for use in memory or as a
 * file on disk. Both entry points go through serializedCube, which fills an in-memory database
 * inside one transaction and serializes it after the commit. The facts about the file are written
 * last because they include the digest of all the tables filled before them. The serialized memory
 * belongs to a Serialized object, and views of it are valid only while that object lives.
 */
#include "platform/olap/LocalCubeFile.h"
#include "platform/olap/LocalCubeSchema.h"
#include "platform/olap/WriteProblem.h"
#include "platform/system/Error.h"

#include <QSaveFile>
#include <QtEndian>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Cube builder");

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// Dimensions, hierarchies and levels are stored under their zero-based indexes in the cube. If
// hierarchy 0 of dimension 2 has the levels Year and Month, the level rows are (2, 0, 0, Year) and
// (2, 0, 1, Month).
void writeDimensions(SQLite::Database& database, const LocalCube& cube)
{
    SQLite::Statement dimensions(database, "INSERT INTO dimensions (id, name, kind) VALUES (?, ?, ?)");
    SQLite::Statement hierarchies(database,
                                  "INSERT INTO hierarchies (dimension, position, name) VALUES (?, ?, ?)");
    SQLite::Statement levels(database,
                             "INSERT INTO levels (dimension, hierarchy, depth, name) VALUES (?, ?, ?, ?)");
    for (int d = 0; d < cube.space.dimensionCount(); ++d) {
        const SpaceDimension& dimension = cube.space.dimension(d);
        dimensions.bind(1, d);
        dimensions.bind(2, utf8(dimension.name));
        dimensions.bind(3, localcube::kindCode(dimension.kind));
        dimensions.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so each
        // exec in these loops is followed by a reset.
        dimensions.reset();
        for (int h = 0; h < cube.hierarchyCount(d); ++h) {
            const LocalHierarchy& hierarchy = cube.hierarchy(d, h);
            hierarchies.bind(1, d);
            hierarchies.bind(2, h);
            hierarchies.bind(3, utf8(hierarchy.name));
            hierarchies.exec();
            hierarchies.reset();
            for (int depth = 0; depth < hierarchy.levelNames.size(); ++depth) {
                levels.bind(1, d);
                levels.bind(2, h);
                levels.bind(3, depth);
                levels.bind(4, utf8(hierarchy.levelNames[depth]));
                levels.exec();
                levels.reset();
            }
        }
    }
}

// Members keep their ids from the cube, since parents, calculation pins and figure blocks all
// refer to members by these numbers.
void writeMembers(SQLite::Database& database, const LocalCube& cube)
{
    SQLite::Statement insert(database,
                             "INSERT INTO members (id, dimension, hierarchy, parent, name, caption) "
                             "VALUES (?, ?, ?, ?, ?, ?)");
    for (MemberId id = 0; id < cube.space.memberCount(); ++id) {
        const SpaceMember& member = cube.space.member(id);
        insert.bind(1, id);
        insert.bind(2, member.dimension);
        insert.bind(3, cube.hierarchyOf(id));
        // The one-argument bind sets NULL. It cannot be left out for a root member, because reset
        // keeps old bindings and the row would take over the parent of the member before it.
        if (member.parent == kNoMember)
            insert.bind(4);
        else
            insert.bind(4, member.parent);
        insert.bind(5, utf8(member.name));
        insert.bind(6, utf8(cube.caption(id)));
        insert.exec();
        insert.reset();
    }
}

void writeCalculations(SQLite::Database& database, const LocalCube& cube)
{
    SQLite::Statement insert(database, "INSERT INTO calculations (id, name, formula, solve_order, enabled) "
                                       "VALUES (?, ?, ?, ?, ?)");
    SQLite::Statement pin(database,
                          "INSERT INTO calculation_pins (calculation, dimension, member) VALUES (?, ?, ?)");
    for (CalculationId id = 0; id < cube.space.calculationCount(); ++id) {
        const SpaceCalculation& calculation = cube.space.calculation(id);
        insert.bind(1, id);
        insert.bind(2, utf8(calculation.name));
        insert.bind(3, utf8(calculation.formula));
        insert.bind(4, calculation.solveOrder);
        insert.bind(5, calculation.enabled ? 1 : 0);
        insert.exec();
        insert.reset();
        for (int d = 0; d < cube.space.dimensionCount(); ++d) {
            // An open dimension gets no row, so a missing row means "not pinned". A calculation
            // pinned in one of three dimensions writes a single pin.
            if (calculation.pins[d] == kNoMember)
                continue;
            pin.bind(1, id);
            pin.bind(2, d);
            pin.bind(3, calculation.pins[d]);
            pin.exec();
            pin.reset();
        }
    }
}

/// In blocks, in the order in which the list holds them (see `localcube::kFiguresPerBlock`).
void writeFigures(SQLite::Database& database, const FigureList& figures)
{
    const int dimensions = figures.dimensionCount();
    const qsizetype bytesEach = localcube::figureBytes(dimensions);
    SQLite::Statement insert(database, "INSERT INTO figures (block, cells) VALUES (?, ?)");
    QByteArray cells;
    // With 10000 figures this writes blocks 0, 1 and 2 holding 4096, 4096 and 1808 figures. An
    // empty list writes no row at all.
    for (qsizetype first = 0, block = 0; first < figures.size();
         first += localcube::kFiguresPerBlock, ++block) {
        const qsizetype count = std::min<qsizetype>(localcube::kFiguresPerBlock, figures.size() - first);
        // The buffer is cut to the exact size for the last block too, so that the number of
        // figures follows from the length of the blob. In three dimensions a figure takes 20
        // bytes, and 1808 of them take 36160.
        cells.resize(count * bytesEach);
        // Fetched anew for each block, as the resize may have moved the buffer.
        char* at = cells.data();
        for (qsizetype index = first; index < first + count; ++index) {
            const MemberId* members = figures.members(index);
            for (int d = 0; d < dimensions; ++d, at += 4)
                qToLittleEndian<qint32>(members[d], at);
            qToLittleEndian<double>(figures.value(index), at);
            at += 8;
        }
        insert.bind(1, static_cast<int64_t>(block));
        // This bind lets SQLite take its own copy, so the buffer is free for the next block.
        insert.bind(2, cells.constData(), int(cells.size()));
        insert.exec();
        insert.reset();
    }
}

void writeFileFacts(SQLite::Database& database, const LocalCube& cube)
{
    // Runs after all content tables are filled; a row added to them later would no longer match
    // the stored digest.
    const QByteArray digest = localcube::contentDigest(database);
    SQLite::Statement insert(database, "INSERT INTO cube_file (key, value) VALUES (?, ?)");
    const std::pair<const char*, std::string> facts[] = {
        {localcube::kFormatKey, localCubeFormat},
        {localcube::kVersionKey, std::to_string(localCubeVersion)},
        {localcube::kCubeKey, utf8(cube.name)},
        {localcube::kContentKey, digest.toStdString()},
    };
    for (const auto& [key, value] : facts) {
        insert.bind(1, key);
        insert.bind(2, value);
        insert.exec();
        insert.reset();
    }
}

/// The bytes of a database, in memory that SQLite gave.
class Serialized {
public:
    explicit Serialized(SQLite::Database& database)
        : m_data(sqlite3_serialize(database.getHandle(), "main", &m_size, 0))
    {
        // std::bad_alloc is not an SQLite::Exception, so it passes through the handler in
        // serializedCube unchanged instead of becoming an Error.
        if (!m_data)
            throw std::bad_alloc();
    }
    ~Serialized() { sqlite3_free(m_data); }
    // Copying is ruled out because two owners would free the same memory.
    Serialized(const Serialized&) = delete;
    Serialized& operator=(const Serialized&) = delete;

    /// Valid while this stands.
    QByteArray bytes() const
    {
        // Only a view: the array neither copies nor owns the memory.
        return QByteArray::fromRawData(reinterpret_cast<const char*>(m_data), qsizetype(m_size));
    }

private:
    // Must stay declared before m_data. Members are initialized in this order, and the call that
    // sets m_data also writes the size here; the other way round, the zero would overwrite it.
    sqlite3_int64 m_size = 0;
    unsigned char* m_data;
};

/// The file's bytes, made as `localCubeBytes` promises.
std::unique_ptr<Serialized> serializedCube(const LocalCube& cube, const FigureList& figures)
{
    // Each figure is laid out by the list's own dimension count. If that differed from the cube's,
    // the blobs could not be divided into figures by the dimensions stored beside them.
    if (figures.dimensionCount() != cube.space.dimensionCount())
        throw Error(kSource,
                    QStringLiteral("The figures of the local cube file name %1 members each, but the "
                                   "cube has %2 dimensions.")
                        .arg(figures.dimensionCount())
                        .arg(cube.space.dimensionCount()));
    try {
        SQLite::Database database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // One transaction spans all the inserts. If one of them throws, its destructor rolls back
        // and the exception is turned into an Error below.
        SQLite::Transaction transaction(database);
        localcube::createTables(database);
        writeDimensions(database, cube);
        writeMembers(database, cube);
        writeCalculations(database, cube);
        writeFigures(database, figures);
        writeFileFacts(database, cube);
        transaction.commit();
        // SQLite allocates the serialized bytes separately from the database, so they outlast the
        // database that closes here.
        return std::make_unique<Serialized>(database);
    } catch (const SQLite::Exception& exception) {
        throw Error(kSource, QStringLiteral("The local cube file cannot be made: %1").arg(exception.what()));
    }
}

} // namespace

QByteArray localCubeBytes(const LocalCube& cube, const FigureList& figures)
{
    const QByteArray bytes = serializedCube(cube, figures)->bytes();
    // A deep copy: the serialized bytes go with their owner.
    return QByteArray(bytes.constData(), bytes.size());
}

void writeLocalCubeFile(const LocalCube& cube, const FigureList& figures, const QString& path)
{
    const QString what = QStringLiteral("the local cube file");
    // Written from SQLite's memory, so that a large file is not copied first.
    const std::unique_ptr<Serialized> serialized = serializedCube(cube, figures);
    // A view into the memory of `serialized`, which therefore has to live until the write is done.
    const QByteArray bytes = serialized->bytes();
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves an
    // existing file at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(kSource, writeProblem(path, what, file.errorString(), bytes.size()));
    // A short write skips the commit, and the temporary file is then discarded with the QSaveFile.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(kSource, writeProblem(path, what, file.errorString(), bytes.size()));
}

} // namespace quorlin
