/*
 * Adds and renames dimensions and levels, and lists what a cube still lacks. The naming rules sit
 * in two refusal functions, which answer an empty string for a permitted name; the category,
 * rename and level edits ask them before changing anything. The measures and periods edits make
 * their own checks, since the refusal function turns down the very names they use. New parts are
 * handed over by unique_ptr, and the pointers returned do not own them.
 */
#include "platform/controls/FreeformEdits.h"

#include "platform/cube/Cube.h"
#include "platform/cube/NameKey.h"

namespace quorlin {
namespace {

const QString measuresName = QStringLiteral("Measures");
const QString periodsName = QStringLiteral("Periods");

// Compares name keys rather than the raw texts, so spellings that share a key count as one name.
bool isKeptName(const QString& name)
{
    const QString key = nameKey(name);
    return key == nameKey(measuresName) || key == nameKey(periodsName);
}

bool hasMembers(const Dimension& dimension)
{
    return dimension.memberCount() > 0;
}

} // namespace

Dimension* addDimensionWithLevel(Cube& cube, const QString& name, DimensionType type,
                                 const QString& hierarchy, const QString& level)
{
    auto dimension = std::make_unique<Dimension>(name, type);
    dimension->setNonMeasuresFlag(type != DimensionType::Measures);
    // The hierarchy and level are in place before the cube receives the dimension, so nothing that
    // reads the cube meets it half built.
    dimension->addHierarchy(std::make_unique<Hierarchy>(hierarchy))->addLevel(std::make_unique<Level>(level));
    return cube.addDimension(std::move(dimension));
}

Dimension* addMeasuresDimension(Cube& cube)
{
    // A dimension of another type that holds the name also stops the addition; addDimension would
    // throw for it.
    if (cube.measuresDimension() || cube.dimensionByName(measuresName))
        return nullptr;
    return addDimensionWithLevel(cube, measuresName, DimensionType::Measures, measuresName, measuresName);
}

Dimension* addPeriodsDimension(Cube& cube)
{
    if (cube.timeDimension() || cube.dimensionByName(periodsName))
        return nullptr;
    return addDimensionWithLevel(cube, periodsName, DimensionType::Time, periodsName,
                                 QStringLiteral("Period"));
}

Dimension* addCategoryDimension(Cube& cube, const QString& name)
{
    if (!dimensionNameRefusal(cube, nullptr, name).isEmpty())
        return nullptr;
    // Trimmed once for both uses: " Region " gives the dimension "Region" with the level "All
    // Region".
    const QString trimmed = name.trimmed();
    return addDimensionWithLevel(cube, trimmed, DimensionType::Category, QStringLiteral("Default"),
                                 "All " + trimmed);
}

QString dimensionNameRefusal(const Cube& cube, const Dimension* dimension, const QString& name)
{
    const QString trimmed = name.trimmed();
    // This comes before the tests of the name, so a measures or time dimension is refused whatever
    // is typed, even its present name.
    if (dimension && dimension->dimensionType() != DimensionType::Category)
        return QStringLiteral("The dimension %1 keeps its name: the verification of the cube reads its "
                              "figures by it.")
            .arg(dimension->name());
    if (trimmed.isEmpty())
        return QStringLiteral("Type a name for the dimension.");
    if (isKeptName(trimmed))
        return QStringLiteral("The names Measures and Periods are kept for the measures and the time "
                              "periods.  Please choose another name.");
    // Finding the dimension itself under the name is no clash. For a new dimension the pointer is
    // null, so whoever holds the name is one.
    if (const Dimension* holder = cube.dimensionByName(trimmed); holder && holder != dimension)
        return QStringLiteral("Dimension %1 already exists.").arg(holder->name());
    return {};
}

QString renameDimension(Cube& cube, Dimension& dimension, const QString& name)
{
    QString refusal = dimensionNameRefusal(cube, &dimension, name);
    // setName can still refuse after the checks have passed, and its false is reported as a name
    // in use.
    if (refusal.isEmpty() && !dimension.setName(name.trimmed()))
        refusal = QStringLiteral("Dimension %1 already exists.").arg(name.trimmed());
    return refusal;
}

QString levelNameRefusal(const Hierarchy& hierarchy, const Level* level, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Type a name for the level.");
    if (const Level* holder = hierarchy.levelByName(trimmed); holder && holder != level)
        return QStringLiteral("A Level called %1 already exists").arg(holder->name());
    return {};
}

Level* appendLevel(Hierarchy& hierarchy, const QString& name)
{
    // Null stands for a level that does not exist yet, so a level already holding the name causes
    // a refusal.
    if (!levelNameRefusal(hierarchy, nullptr, name).isEmpty())
        return nullptr;
    return hierarchy.addLevel(std::make_unique<Level>(name.trimmed()));
}

QStringList definitionGaps(const Cube& cube)
{
    QStringList gaps;
    const Dimension* measures = cube.measuresDimension();
    if (!measures)
        gaps << QStringLiteral("Add the Measures dimension and at least one measure.");
    else if (!hasMembers(*measures))
        gaps << QStringLiteral("Add at least one measure to Measures.");
    const Dimension* periods = cube.timeDimension();
    if (!periods)
        gaps << QStringLiteral("Add the Periods dimension and at least one period.");
    else if (!hasMembers(*periods))
        gaps << QStringLiteral("Add at least one period to Periods.");
    // Dimensions are numbered from 1. The measures and time dimensions are skipped by address, as
    // they were dealt with above. A cube with neither of them and an empty dimension Region yields
    // three sentences, Region's last.
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const Dimension& dimension = *cube.dimension(index);
        if (&dimension != measures && &dimension != periods && !hasMembers(dimension))
            gaps << QStringLiteral("Add at least one member to the dimension %1, or delete it.")
                        .arg(dimension.name());
    }
    return gaps;
}

} // namespace quorlin
