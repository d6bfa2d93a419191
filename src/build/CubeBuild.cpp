#include "build/CubeBuild.h"

#include "build/CubeBuildFiles.h"
#include "build/CubeCopy.h"
#include "foundation/CubeFiles.h"
#include "foundation/ErrorPath.h"
#include "foundation/Files.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/cube/CubeStore.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <string>

namespace quorlin {
namespace {

/// A name that would reach into another folder: the name is put between the cube folder and ".cub".
bool leavesCubeFolder(const QString& name)
{
    return name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(u'\0'));
}

std::string quotedIdentifier(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

/// True when the database holds a table "Fact", in any letter case, with at least one row. Only reads.
bool factRowsIn(const QString& databaseFile)
{
    if (!fileExists(databaseFile))
        return false;
    SQLite::Database database(QFile::encodeName(databaseFile).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement tables(database,
                             "SELECT name FROM sqlite_master WHERE type = 'table' AND upper(name) = 'FACT'");
    if (!tables.executeStep())
        return false;
    const std::string table = tables.getColumn(0).getString();
    return database.execAndGet("SELECT EXISTS (SELECT 1 FROM " + quotedIdentifier(table) + ")").getInt() != 0;
}

/// A damaged or locked database takes the error path and counts as holding no rows.
bool recordsExistsInFact(const SharedState& state, const QString& databaseFile)
{
    return runShared(state, [&] { return factRowsIn(databaseFile); });
}

void storeDefinition(const SharedState& state, const Cube& cube)
{
    const QString definition = getATempFileName();
    const auto removeDefinition = qScopeGuard([&] { QFile::remove(definition); });
    cube.saveToFile(definition, CubeFileKind::StoreExtract);
    CubeStore(state.selectedApp).storeCube(cube.name(), definition);
}

/// True, after telling the user, when another process holds one of the cube's files.
bool heldOpen(const SharedState& state, const QString& cubeName, Prompts& prompts)
{
    const QString held = heldCubeFile(state.selectedApp, cubeName);
    if (held.isEmpty())
        return false;
    prompts.show({Message::Kind::Critical, QStringLiteral("Error"),
                  QStringLiteral("This cube cannot be created because another process has it open.\r\n(%1)")
                      .arg(QDir::toNativeSeparators(held))});
    return true;
}

CubeBuildResult endedAt(CubeBuildEnd end)
{
    CubeBuildResult result;
    result.end = end;
    return result;
}

/// The steps after the name checks, on `built`: the cube itself, or its copy without calculations.
class CubeBuildRun {
public:
    CubeBuildRun(SharedState& state, Prompts& prompts, LoadProgress& progress,
                 const CubeBuildRequest& request, const Cube& built)
        : m_state(state),
          m_prompts(prompts),
          m_progress(progress),
          m_request(request),
          m_built(built),
          m_builder(builderForCube(built, state.selectedApp, state.debugMode))
    {
    }

    CubeBuildResult run()
    {
        if (m_request.saveToStore)
            storeDefinition(m_state, *m_state.theCube);
        if (heldOpen(m_state, m_built.name(), m_prompts))
            return end(CubeBuildEnd::HeldOpen);
        if (m_request.saveToStore && !oldLocalCubeReplaceable())
            return end(CubeBuildEnd::OldCubeKept);
        if (m_request.loadData || m_request.initialize) {
            if (!firstBuild())
                return end(CubeBuildEnd::ClearingRefused);
        }
        m_result.changesBuilt = true;
        if (!m_builder.errorText().isEmpty())
            return builderFailed();
        if (m_request.loadData && !load())
            return end(CubeBuildEnd::LoadFailed);
        if (!m_builder.build(CubeBuilder::kWriteLocalCube))
            return builderFailed();
        return end(CubeBuildEnd::Built);
    }

private:
    CubeBuildResult end(CubeBuildEnd how)
    {
        m_result.end = how;
        return m_result;
    }

    /// The old local cube file stays until the final build puts the new one in its place, whole: a build
    /// that fails or is killed leaves the cube that was there. What is asked here is whether it could go,
    /// as its folder says.
    bool oldLocalCubeReplaceable() const
    {
        const QString file = localCubeFile(m_state.selectedApp, m_built.name());
        return !fileExists(file) || QFileInfo(QFileInfo(file).absolutePath()).isWritable();
    }

    /// False when the user refused to have the fact rows cleared.
    bool firstBuild()
    {
        if (!m_request.clearFact) {
            m_builder.build(CubeBuilder::kExtendFactTable);
            return true;
        }
        if (m_request.existingCube &&
            recordsExistsInFact(m_state, cubeDatabaseFile(m_state.selectedApp, m_built.name())) &&
            !m_prompts.ask(
                "Performing this action will delete any data in this cube.  Do you want to continue?",
                "Warning"))
            return false;
        m_builder.build(CubeBuilder::kRemakeFactTable);
        return true;
    }

    /// A load that the user stopped has walked, and the final build follows it.
    bool load()
    {
        if (m_request.abort)
            *m_request.abort = false;
        m_result.load = loadSheetFigures(m_state, m_prompts, m_progress, m_request.sheetName,
                                         m_request.loadParents, m_request.loadFormulas);
        return m_result.load.walked();
    }

    CubeBuildResult builderFailed()
    {
        m_result.errorText = m_builder.errorText();
        // A process that took the files while the build ran is told of as one that held them before.
        if (heldOpen(m_state, m_built.name(), m_prompts))
            return end(CubeBuildEnd::HeldOpen);
        if (m_state.debugMode)
            writeBuildErrorFile(m_state.selectedApp, m_result.errorText);
        m_prompts.error(
            "There has been a problem creating the cube.  Press OK to find the problem,  this may "
            "take some time");
        m_result.fault = findErrorInCube(m_state, m_built, m_prompts);
        return end(CubeBuildEnd::BuildFailed);
    }

    SharedState& m_state;
    Prompts& m_prompts;
    LoadProgress& m_progress;
    const CubeBuildRequest& m_request;
    const Cube& m_built;
    CubeBuilder m_builder;
    CubeBuildResult m_result;
};

} // namespace

CubeBuildResult buildCubeFiles(SharedState& state, Prompts& prompts, LoadProgress& progress,
                               const CubeBuildRequest& request)
{
    if (!state.theCube)
        throw Error(QStringLiteral("createCube"), QStringLiteral("There is no cube to build."));
    const Cube& cube = *state.theCube;
    if (request.typedName.trimmed().isEmpty() || cube.name().trimmed().isEmpty()) {
        prompts.error("Please enter a cube name", "Cube Name");
        return endedAt(CubeBuildEnd::NoName);
    }
    if (leavesCubeFolder(cube.name())) {
        prompts.error(
            QStringLiteral("The cube cannot be built under the name \"%1\", because its files would lie "
                           "outside the cube's folder.  Please give the cube a name without \"/\" "
                           "or \"\\\".")
                .arg(cube.name()),
            "Cube Name");
        return endedAt(CubeBuildEnd::NameRefused);
    }
    std::unique_ptr<Cube> figuresOnly;
    if (request.withoutCalculations)
        figuresOnly = copyWithoutCalculations(cube);
    return CubeBuildRun(state, prompts, progress, request, figuresOnly ? *figuresOnly : cube).run();
}

} // namespace quorlin
