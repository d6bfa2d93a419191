#include "build/BuildFaultIsolation.h"

#include "build/CubeBuildFiles.h"
#include "build/CubeCopy.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "platform/olap/FactLayout.h"
#include "platform/olap/FactTable.h"
#include "platform/olap/LocalCubeFromDefinition.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <memory>
#include <optional>

namespace quorlin {
namespace {

BuildFault structureFault(const SharedState& state, const QString& errorText, Prompts& prompts)
{
    prompts.error("There is an error with the cube structure.  Please verify it and try again");
    if (state.debugMode)
        writeBuildErrorFile(state.selectedApp, errorText);
    return {BuildFault::Kind::Structure, {}, errorText};
}

/// The checks of the structure that every build makes first; false when they refuse the cube.
bool structureStands(const Cube& cube)
{
    try {
        localCubeFromDefinition(cube);
        factColumns(cube, FactTable::columnLimit());
        return true;
    } catch (const Error&) {
        return false;
    }
}

BuildFault filesFault(const SharedState& state, const QString& errorText, Prompts& prompts)
{
    prompts.error(errorText);
    if (state.debugMode)
        writeBuildErrorFile(state.selectedApp, errorText);
    return {BuildFault::Kind::Files, {}, errorText};
}

} // namespace

BuildFault findErrorInCube(const SharedState& state, const Cube& cube, Prompts& prompts)
{
    std::optional<WaitCursor> waiting;
    if (state.excelApp)
        waiting.emplace(state.excelApp);

    const std::unique_ptr<Cube> copy = copyOfCube(cube);
    for (int index = copy->calculatedCellCount(); index >= 1; --index)
        copy->calculatedCell(index)->setEnabled(false);

    CubeBuilder builder = builderForCube(*copy, state.selectedApp, state.debugMode);
    if (!builder.build(CubeBuilder::kWriteLocalCube)) {
        waiting.reset();
        return structureStands(*copy) ? filesFault(state, builder.errorText(), prompts)
                                      : structureFault(state, builder.errorText(), prompts);
    }

    // The window of switched-on cells grows downwards from the cube's last one; a cell that is off in the
    // cube leaves the window's set as it was, so its rebuild is spared. The copy's cell is found by name,
    // since cells of equal solve order need not keep their order through the file.
    for (int low = cube.calculatedCellCount(); low >= 1; --low) {
        const CalculatedCell* original = cube.calculatedCell(low);
        if (!original->enabled())
            continue;
        CalculatedCell* added = copy->calculatedCellByName(original->name());
        added->setEnabled(true);
        if (!builder.build(CubeBuilder::kWriteLocalCube)) {
            waiting.reset();
            prompts.error(QStringLiteral("There is an error with the calculation \"%1\".  Please review it, "
                                         "and try again")
                              .arg(added->name()));
            return {BuildFault::Kind::Calculation, added->name(), builder.errorText()};
        }
    }
    return {};
}

} // namespace quorlin
