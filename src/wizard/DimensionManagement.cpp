/*
 * Changes a cube's category dimensions and levels after checking names and asking the user. The
 * commands that take a `NameAsker` loop: an empty answer ends them without a change, a free name
 * is applied, and a taken one is reported and asked for again. `addCategoryDimension` gets a
 * single answer instead and refuses it at most once. Deletions go ahead only after a confirmation.
 */
#include "wizard/DimensionManagement.h"

#include "foundation/IllegalCharacters.h"
#include "platform/controls/FreeformEdits.h"
#include "platform/cube/Cube.h"
#include "platform/system/Prompts.h"

namespace quorlin {

namespace {

QString levelTakenMessage(const QString& name)
{
    return "A Level called " + name + " already exists";
}

// Each illegal character becomes one underscore, so the length stays the same and a name that was
// not empty cannot become empty.
QString withIllegalsReplaced(QString name)
{
    for (const QChar c : illegalCharacters())
        name.replace(c, QLatin1Char('_'));
    return name;
}

} // namespace

bool isCategoryDimension(const Cube& cube, const Dimension& dimension)
{
    const DimensionType type = dimension.dimensionType();
    if (type == DimensionType::Measures || type == DimensionType::Time)
        return false;
    // The name is compared as well as the type, so a dimension of another type that bears the
    // measures dimension's name is left out too. Without a measures dimension the type alone
    // decides.
    const Dimension* measures = cube.measuresDimension();
    return !measures || measures->name() != dimension.name();
}

std::vector<Dimension*> categoryDimensions(const Cube& cube)
{
    std::vector<Dimension*> result;
    // The cube numbers its dimensions from 1, so the count itself is the last valid index.
    for (int i = 1; i <= cube.dimensionCount(); ++i) {
        Dimension* dimension = cube.dimension(i);
        if (isCategoryDimension(cube, *dimension))
            result.push_back(dimension);
    }
    return result;
}

QString proposedDimensionName(const Cube& cube)
{
    // With measures, time and one category dimension the count is 3 and the proposal "Dimension
    // 2". It rests on the count alone, so after deletions it may be a name in use, which
    // `addCategoryDimension` refuses.
    return "Dimension " + QString::number(cube.dimensionCount() - 1);
}

Dimension* addCategoryDimension(Cube& cube, const QString& answer, Prompts& prompts)
{
    QString name = answer.trimmed();
    if (!usesIllegals(name).isEmpty()) {
        prompts.error(name +
                      " is not a valid name.  Illegal characters will be replaced by an underscore (_)");
        name = withIllegalsReplaced(name);
    }
    if (name.isEmpty())
        return nullptr;
    // Looked up after trimming and replacement, so a name that becomes equal to an existing one
    // only through its underscores is caught as well.
    if (cube.dimensionByName(name)) {
        prompts.error("Dimension " + name + " already exists.");
        return nullptr;
    }
    return addDimensionWithLevel(cube, name, DimensionType::Category, QStringLiteral("Default"),
                                 "All " + name);
}

bool deleteDimension(Cube& cube, Dimension& dimension, Prompts& prompts)
{
    if (!prompts.ask("Really Delete Dimension " + dimension.name() + "?", "Confirm Delete"))
        return false;
    cube.removeDimension(&dimension);
    // Once this is true the dimension has left the cube, and the caller must not go on using its
    // reference.
    return true;
}

bool renameDimension(Cube& cube, Dimension& dimension, NameAsker& asker, Prompts& prompts)
{
    for (;;) {
        const QString newName = asker.askName();
        if (newName.isEmpty())
            return false;
        if (!cube.dimensionByName(newName)) {
            dimension.setName(newName);
            return true;
        }
        prompts.error("A Dimension called " + newName + " already exists");
    }
}

Level* addLevel(Hierarchy& hierarchy, NameAsker& asker, Prompts& prompts)
{
    for (;;) {
        const QString newName = asker.askName();
        if (newName.isEmpty())
            return nullptr;
        // The hierarchy takes over the new level; the pointer returned is for use only and must
        // not be deleted by the caller.
        if (!hierarchy.levelByName(newName))
            return hierarchy.addLevel(std::make_unique<Level>(newName));
        prompts.error(levelTakenMessage(newName));
    }
}

bool deleteLevel(Level& level, Prompts& prompts)
{
    const QString question =
        "Are you sure you want to delete the level " + level.name() +
        "? \r\n\r\nThis will delete all child levels and all members\r\nin the deleted levels";
    if (!prompts.ask(question, "WARNING"))
        return false;
    level.hierarchy()->removeLevel(&level);
    // The level has left its hierarchy, so the caller has to let go of its reference and of those
    // to the child levels.
    return true;
}

bool renameLevel(Level& level, NameAsker& asker, Prompts& prompts)
{
    for (;;) {
        const QString newName = asker.askName();
        if (newName.isEmpty())
            return false;
        if (!level.hierarchy()->levelByName(newName)) {
            level.setName(newName);
            return true;
        }
        prompts.error(levelTakenMessage(newName));
    }
}

} // namespace quorlin
