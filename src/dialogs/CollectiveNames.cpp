/*
 * Lists the levels of a cube's dimensions as rows and renames one of them in place. A row carries
 * names, not pointers, so a rename finds the dimension and the level again by name, in the first
 * hierarchy that the rows came from.
 */
#include "dialogs/CollectiveNames.h"

#include "platform/cube/Cube.h"
#include "platform/system/Prompts.h"

#include <QStringList>

namespace quorlin {

namespace {

QString sampleOf(const Level& level)
{
    QStringList captions;
    // Members are numbered from 1; a level with two members, A and B, gives "A, B ...".
    for (int i = 1; i <= std::min(level.memberCount(), 3); ++i)
        captions << level.member(i)->caption();
    return captions.join(", ") + " ...";
}

} // namespace

std::vector<CollectiveNameRow> collectiveNameRows(const Cube& cube, DimensionType type)
{
    std::vector<CollectiveNameRow> rows;
    for (int d = 1; d <= cube.dimensionCount(); ++d) {
        const Dimension& dimension = *cube.dimension(d);
        const Hierarchy* hierarchy = dimension.hierarchy(1);
        // The hierarchy is tested here because the loop below dereferences it.
        if (dimension.dimensionType() != type || dimension.memberCount() < 1 || !hierarchy)
            continue;
        for (int l = 1; l <= hierarchy->levelCount(); ++l) {
            const Level& level = *hierarchy->level(l);
            rows.push_back({dimension.name(), sampleOf(level), level.name()});
        }
    }
    return rows;
}

bool renameCollectiveName(Cube& cube, const QString& dimensionName, const QString& oldName,
                          const QString& answer, Prompts& prompts)
{
    // Of the refusals, a taken name is the one that prompts the user; the others return false
    // silently.
    if (answer.isEmpty())
        return false;
    const Dimension* dimension = cube.dimensionByName(dimensionName);
    Hierarchy* hierarchy = dimension ? dimension->hierarchy(1) : nullptr;
    if (!hierarchy)
        return false;
    // A taken name would leave two groups that the level lookups by name cannot tell apart.
    if (hierarchy->levelByName(answer)) {
        prompts.error("The collective name " + answer + " already exists. Please try again.");
        return false;
    }
    Level* level = hierarchy->levelByName(oldName);
    if (!level)
        return false;
    level->setName(answer);
    return true;
}

} // namespace quorlin
