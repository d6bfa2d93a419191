#include "build/CubeSave.h"

#include "build/CubeBuild.h"
#include "build/CubeBuildFiles.h"
#include "build/CubeSetAside.h"
#include "build/FactLoad.h"
#include "build/FactWriter.h"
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

#include <QPointer>
#include <QScopeGuard>

#include <memory>
#include <optional>

namespace quorlin {
namespace {

const QString moduleName = QStringLiteral("buildCube");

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

/// Loads the sheets' report ranges one after the other, through one fact writer, which is gone on return
/// so that the final build can take the database. False when a load failed; a stopped one walks on, each
/// later sheet ending at its first cell. Sets `loaded` once a load has walked its cells.
bool loadSheets(SharedState& state, Prompts& prompts, LoadProgress& progress, const CubeSaveRequest& request,
                bool& loaded)
{
    if (request.abort)
        *request.abort = false;
    std::unique_ptr<FactWriter> writer;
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
        if (!loadFromSingleSheet(state, prompts, progress, name, cells, request.loadParents, writer).walked())
            return false;
        loaded = true;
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

    // A build of this cube that was killed may have left the cube it replaced aside: it is back before
    // anything is asked of it.
    recoverSetAsideCube(state.selectedApp, cube.name());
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

    CubeSetAside replaced(state.selectedApp, cube.name());
    // A cube that another process holds stays where it is; the build says so and touches nothing. An
    // update keeps the fact rows it loads, but not a local cube file that a failed build spoilt.
    if (exists && heldCubeFile(state.selectedApp, cube.name()).isEmpty()) {
        try {
            if (initialize)
                replaced.setAside();
            else
                replaced.keepLocalCube();
        } catch (const Error& error) {
            // A folder that cannot be written, for one: the user can mend that, and nothing was touched.
            activateAgain();
            prompts.error(error.description());
            reportOutcome(prompts, result.update, false);
            return fail(CubeSaveEnd::Failed);
        }
    }
    // An unexpected failure brings the old cube back too; should that fail as well, it waits aside for
    // the next build of this name.
    auto restore = qScopeGuard([&] {
        try {
            replaced.putBack();
        } catch (const Error&) {
        }
    });

    CubeBuildRequest first;
    first.initialize = true;
    first.clearFact = initialize;
    first.typedName = request.typedName;
    first.existingCube = request.existingCube;
    first.abort = request.abort;
    bool built = buildCubeFiles(state, prompts, progress, first).built() &&
                 loadSheets(state, prompts, progress, request, result.loaded);
    if (built) {
        CubeBuildRequest last;
        last.saveToStore = true;
        last.typedName = request.typedName;
        last.existingCube = request.existingCube;
        last.abort = request.abort;
        built = buildCubeFiles(state, prompts, progress, last).built();
    }

    // The files are settled before the user is told: a process ended while the message is up must leave
    // the cube that the message names.
    activateAgain();
    restore.dismiss();
    if (!built) {
        replaced.putBack();
        reportOutcome(prompts, result.update, false);
        return fail(CubeSaveEnd::Failed);
    }
    replaced.discard();
    reportOutcome(prompts, result.update, true);
    cube.setChanged(false);
    result.end = CubeSaveEnd::Built;
    return result;
}

} // namespace quorlin
