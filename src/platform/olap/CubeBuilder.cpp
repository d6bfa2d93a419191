/*
 * Runs one build of a cube in the requested mode and turns a thrown Error into a false result with
 * a stored text. One entry point dispatches either to an update of the fact table in the database
 * or to the writing of a local cube file from it. Both paths check the names of their files and
 * the cube's definition before they take a lock, so a refusal at that stage leaves the files
 * alone. Helpers refuse by throwing, which means the steps after a refusal never run.
 */
#include "platform/olap/CubeBuilder.h"

#include "platform/cube/Cube.h"
#include "platform/olap/FactTable.h"
#include "platform/olap/FormulaValidation.h"
#include "platform/olap/LocalCubeFile.h"
#include "platform/olap/LocalCubeFromDefinition.h"
#include "platform/system/Error.h"
#include "platform/system/FileLock.h"
#include "platform/system/FileReplacement.h"

#include <QDir>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Cube builder");
const QString kDatabase = QStringLiteral("cube database");
const QString kLocalCube = QStringLiteral("local cube file");

[[noreturn]] void refuse(const QString& what)
{
    throw Error(kSource, what);
}

void requirePath(const QString& path, const QString& what)
{
    if (path.isEmpty())
        refuse(QStringLiteral("No %1 is named for the cube.").arg(what));
}

/// Never waits: a file that another process holds is left alone.
FileLock lockFile(const QString& path, FileLock::Mode mode, const QString& what)
{
    std::optional<FileLock> lock = FileLock::tryLock(path, mode);
    // The lock is moved out to the caller, who must keep it in a named variable for as long as the
    // file is used.
    if (!lock)
        refuse(
            QStringLiteral("The %1 \"%2\" is in use by another program, so the cube cannot be built. Close "
                           "it there and build again.")
                .arg(what, QDir::toNativeSeparators(path)));
    return std::move(*lock);
}

/// Every enabled formula must compile; a switched-off one may wait until it is switched on.
void checkFormulas(const CubeSpace& space)
{
    // Gathers the problems first, so that one failed build reports them all, one per line.
    QStringList problems;
    for (const CalculationProblem& problem : validateCalculations(space, CalculationsToValidate::Enabled))
        problems << problem.errorText;
    if (!problems.isEmpty())
        refuse(problems.join(u'\n'));
}

} // namespace

bool CubeBuilder::build(int mode)
{
    // An empty text is what counts as success at the end, so a text left from an earlier build
    // must go first.
    m_errorText.clear();
    QStringList log{QStringLiteral("build mode %1 of cube %2").arg(mode).arg(m_cube ? m_cube->name() : "-")};
    try {
        // When run throws, none of its notes reach the log; only the opening line and the failure
        // are written.
        log << run(mode);
        log << QStringLiteral("done");
    } catch (const Error& error) {
        m_errorText = error.description();
        log << QStringLiteral("failed: %1").arg(m_errorText);
    }
    if (m_debugMode)
        writeLog(log);
    return m_errorText.isEmpty();
}

QStringList CubeBuilder::run(int mode) const
{
    if (!m_cube)
        refuse(QStringLiteral("No cube is given to build."));
    switch (mode) {
    case kRemakeFactTable:
    case kExtendFactTable:
        return updateFactTable(mode);
    case kWriteLocalCube:
        return writeLocalCube();
    default:
        refuse(QStringLiteral("Build mode %1 is unknown; the modes are %2, %3 and %4.")
                   .arg(mode)
                   .arg(kRemakeFactTable)
                   .arg(kExtendFactTable)
                   .arg(kWriteLocalCube));
    }
}

QStringList CubeBuilder::updateFactTable(int mode) const
{
    requirePath(m_databaseFile, kDatabase);
    // The result is dropped: the call serves to let an Error from the definition stop the build
    // before the database is locked or changed.
    localCubeFromDefinition(*m_cube);
    const std::vector<FactColumn> columns = factColumns(*m_cube, FactTable::columnLimit());
    const FileLock lock = lockFile(m_databaseFile, FileLock::Mode::Exclusive, kDatabase);
    return mode == kRemakeFactTable ? FactTable::remake(m_databaseFile, columns)
                                    : FactTable::extend(m_databaseFile, columns);
}

QStringList CubeBuilder::writeLocalCube() const
{
    requirePath(m_cubeFile, kLocalCube);
    requirePath(m_databaseFile, kDatabase);
    LocalCube cube = localCubeFromDefinition(*m_cube);
    const std::vector<FactColumn> columns = factColumns(*m_cube, FactTable::columnLimit());
    // Comes before the locks and the reading of figures, so a broken formula is reported without
    // that work.
    checkFormulas(cube.space);

    // Held until the function returns, covering both the reading and the writing. Taking it first
    // means a cube file in use is refused before any figures are loaded.
    const FileLock cubeLock = lockFile(m_cubeFile, FileLock::Mode::Exclusive, kLocalCube);
    QStringList notes;
    FigureList figures(cube.space.dimensionCount());
    {
        // Reading needs only a shared lock, and the block ends its life before the cube file is
        // written, so the database is not held during that step.
        const FileLock databaseLock = lockFile(m_databaseFile, FileLock::Mode::Shared, kDatabase);
        notes = FactTable::loadFigures(m_databaseFile, columns, cube.space, figures);
    }
    writeLocalCubeFile(cube, figures, m_cubeFile);
    notes << QStringLiteral("wrote %1: %2 dimensions, %3 members, %4 calculated cells, %5 figures")
                 .arg(QDir::toNativeSeparators(m_cubeFile))
                 .arg(cube.space.dimensionCount())
                 .arg(cube.space.memberCount())
                 .arg(cube.space.calculationCount())
                 .arg(figures.size());
    return notes;
}

/// A diagnostic file: a failure to write it is not the build's.
void CubeBuilder::writeLog(const QStringList& lines) const
{
    // The log is named after the cube file, so a fact table build without one leaves no log even
    // in debug mode.
    if (m_cubeFile.isEmpty())
        return;
    try {
        replaceFile(m_cubeFile + QStringLiteral(".log"), (lines.join(u'\n') + u'\n').toUtf8(), 0666);
    } catch (const Error&) {
        // The old log stays, whole.
    }
}

} // namespace quorlin
