#include "build/CubeSave.h"

#include "build/CubeBuild.h"
#include "build/CubeBuildFiles.h"
#include "build/ReportCells.h"
#include "dialogs/NameCheck.h"
#include "foundation/AddressString.h"
#include "foundation/CubeFiles.h"
#include "foundation/Files.h"
#include "foundation/ReportRange.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace quorlin {
namespace {

const QString moduleName = QStringLiteral("buildCube");

/// The files of a cube that is being replaced, renamed beside themselves until the new cube stands.
class SetAsideCube {
public:
    SetAsideCube(const QString& applicationFile, const QString& cubeName)
        : m_files{cubeDatabaseFile(applicationFile, cubeName), localCubeFile(applicationFile, cubeName)}
    {
    }

    void setAside()
    {
        for (const QString& file : m_files) {
            if (!fileExists(file))
                continue;
            const QString aside = asideName(file);
            // Left by a build that was broken off after it had replaced that cube: the newer file wins.
            if (fileExists(aside) && !QFile::remove(aside))
                throw Error(moduleName, QStringLiteral("The file %1 cannot be deleted.").arg(aside));
            if (!QFile::rename(file, aside))
                throw Error(moduleName, QStringLiteral("The file %1 cannot be renamed.").arg(file));
            m_setAside.push_back(file);
        }
    }

    /// The new cube stands: the old files go.
    void discard()
    {
        for (const QString& file : m_setAside)
            QFile::remove(asideName(file));
        m_setAside.clear();
    }

    /// The build failed: whatever it left of the new cube goes, and the old files come back. Nothing
    /// happens when nothing was set aside.
    void putBack()
    {
        if (m_setAside.empty())
            return;
        for (const QString& file : m_files) {
            if (fileExists(file))
                QFile::remove(file);
            if (std::find(m_setAside.begin(), m_setAside.end(), file) != m_setAside.end())
                QFile::rename(asideName(file), file);
        }
        m_setAside.clear();
    }

private:
    static QString asideName(const QString& file) { return file + QStringLiteral(".replaced"); }

    std::array<QString, 2> m_files;
    std::vector<QString> m_setAside;
};

/// The report range of the active sheet, or the default that its member ranges give; empty for none.
QString reportRangeAddress(SharedState& state, const QString& sheetName)
{
    std::optional<DataRange> range = state.theCube->reportRange(sheetName);
    if (!range)
        range = makeDataRangeForSheet(state, sheetName);
    return range ? range->address : QString();
}

/// Every sheet to load exists and its report range, when it has one, is an address. Says which does not.
bool sheetsCanBeLoaded(SharedState& state, Prompts& prompts, const QStringList& sheets)
{
    for (const QString& name : sheets) {
        Worksheet* sheet = reportSheet(state.excelApp, name);
        if (!sheet) {
            prompts.error(sheetNotFoundMessage(name));
            return false;
        }
        sheet->activate();
        const QString address = reportRangeAddress(state, name);
        if (!address.isEmpty() && !isValidRange(state, address)) {
            prompts.error(
                QStringLiteral("The report range \"%1\" of the worksheet %2 is not a range.  Please "
                               "select the range that contains your complete report on that "
                               "worksheet.")
                    .arg(address, name));
            return false;
        }
    }
    return true;
}

/// Loads the sheets' report ranges one after the other. False when a load failed; a stopped one walks on,
/// each later sheet ending at its first cell.
bool loadSheets(SharedState& state, Prompts& prompts, LoadProgress& progress, const CubeSaveRequest& request)
{
    if (request.abort)
        *request.abort = false;
    for (const QString& name : request.sheets) {
        Worksheet* sheet = reportSheet(state.excelApp, name);
        if (!sheet)
            return false;
        sheet->activate();
        const QString address = reportRangeAddress(state, name);
        if (address.isEmpty())
            continue;
        const Range cells = loadableCells(stringToRange(state, address), !request.ignoreFormulas);
        if (cells.isNull())
            continue;
        cells.select();
        if (!loadFromSingleSheet(state, prompts, progress, name, cells, request.loadParents).walked())
            return false;
    }
    return true;
}

void reportOutcome(Prompts& prompts, bool update, bool built)
{
    if (built)
        prompts.inform(update ? "Cube Update Successful" : "Cube Creation Successful", "Cube Built");
    else
        prompts.inform(update ? "Cube Update Failed" : "Cube Creation Failed", "Cube Failed");
}

} // namespace

bool validateCubeName(const QString& aName, Prompts& prompts)
{
    if (const std::optional<QString> problem = cubeNameProblem(aName)) {
        prompts.error(*problem);
        return false;
    }
    return true;
}

CubeSaveResult saveAndBuildCube(SharedState& state, Prompts& prompts, LoadProgress& progress,
                                const CubeSaveRequest& request)
{
    if (!state.theCube)
        throw Error(moduleName, QStringLiteral("There is no cube to build."));
    Cube& cube = *state.theCube;
    // The sheets to load are made active in turn; the one the user had is active again at the end, before
    // the outcome is told.
    Workbook* workbook = state.excelApp ? state.excelApp->activeWorkbook() : nullptr;
    const QPointer<Worksheet> wasActive = workbook ? workbook->activeSheet() : nullptr;
    const auto activateAgain = [&] {
        if (wasActive)
            wasActive->activate();
    };
    const auto atEnd = qScopeGuard(activateAgain);
    CubeSaveResult result;
    if (!validateCubeName(request.typedName, prompts)) {
        result.end = CubeSaveEnd::Refused;
        return result;
    }
    const QString earlierName = cube.name();
    cube.setName(request.typedName.trimmed());
    cube.setDescription(request.description);
    const auto fail = [&](CubeSaveEnd end) {
        cube.setName(earlierName);
        result.end = end;
        return result;
    };

    bool initialize = request.initialize;
    const bool exists = fileExists(cubeDatabaseFile(state.selectedApp, cube.name()));
    if (!exists) {
        initialize = true;
        result.initializeTicked = !request.initialize;
    }
    if (exists &&
        !prompts.ask(
            QStringLiteral("A cube called %1 already exists.  Do you want to overwrite it?").arg(cube.name()),
            "Warning"))
        return fail(CubeSaveEnd::OverwriteRefused);
    result.update = !initialize;
    if (!sheetsCanBeLoaded(state, prompts, request.sheets))
        return fail(CubeSaveEnd::Refused);

    SetAsideCube replaced(state.selectedApp, cube.name());
    // A cube that another process holds stays where it is; the build says so and touches nothing.
    if (exists && initialize && heldCubeFile(state.selectedApp, cube.name()).isEmpty())
        replaced.setAside();

    CubeBuildRequest first;
    first.initialize = true;
    first.clearFact = initialize;
    first.typedName = request.typedName;
    first.existingCube = request.existingCube;
    first.abort = request.abort;
    bool built = buildCubeFiles(state, prompts, progress, first).built() &&
                 loadSheets(state, prompts, progress, request);
    if (built) {
        CubeBuildRequest last;
        last.saveToStore = true;
        last.typedName = request.typedName;
        last.existingCube = request.existingCube;
        last.abort = request.abort;
        built = buildCubeFiles(state, prompts, progress, last).built();
    }

    activateAgain();
    reportOutcome(prompts, result.update, built);
    if (!built) {
        replaced.putBack();
        return fail(CubeSaveEnd::Failed);
    }
    replaced.discard();
    cube.setChanged(false);
    result.end = CubeSaveEnd::Built;
    return result;
}

} // namespace quorlin
