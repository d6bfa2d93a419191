/*
 * Turns a cube into indented JSON, building it from the inside out: members into levels, levels
 * into hierarchies and dimensions, and these with the calculated cells into one file object. List
 * order carries meaning, since parents must stand in an earlier level and cells of equal solve
 * order keep their sequence. References between parts are written as names or paths, not
 * positions. The cube is only read.
 */
#include "platform/cube/Cube.h"
#include "platform/cube/CubeFile.h"
#include "platform/system/Error.h"
#include "platform/system/FileReplacement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorlin {
namespace {

QJsonArray rangesJson(int count, const auto& rangeAt)
{
    QJsonArray ranges;
    for (int index = 1; index <= count; ++index) {
        // The result is dereferenced untested, so rangeAt must yield a range for each index from 1
        // to count.
        const DataRange range = *rangeAt(index);
        ranges.append(QJsonObject{{"sheet", range.sheetName}, {"address", range.address}});
    }
    return ranges;
}

/// Fields that hold their usual value are left out: a caption equal to the name, no description, no
/// order number, not new, no parent. That keeps a file of a hundred thousand members small.
QJsonObject memberJson(const Member& member)
{
    QJsonObject json{{"name", member.name()}};
    // The reader falls back to the name when there is no caption. An empty caption differs from
    // the name and is therefore written, not lost.
    if (member.caption() != member.name())
        json["caption"] = member.caption();
    if (!member.description().isEmpty())
        json["description"] = member.description();
    if (member.orderNumber() != 0)
        json["orderNumber"] = member.orderNumber();
    if (member.isNew())
        json["isNew"] = true;
    // The name is enough to find the parent again, as member names are unique in the cube; the
    // reader also checks that it stands in the level above.
    if (member.parent())
        json["parent"] = member.parent()->name();
    return json;
}

QJsonObject levelJson(const Level& level)
{
    QJsonArray members;
    for (int index = 1; index <= level.memberCount(); ++index)
        members.append(memberJson(*level.member(index)));
    QJsonArray properties;
    for (int index = 1; index <= level.propertyCount(); ++index) {
        const QString property = level.propertyName(index);
        QJsonObject values;
        // Keys are member names, which works because no two members of the cube share one. Empty
        // values are skipped: with three members and one value the object has one entry, and a
        // missing key stands for an empty value.
        for (int member = 1; member <= level.memberCount(); ++member)
            if (const QString value = level.propertyValue(property, level.member(member)); !value.isEmpty())
                values[level.member(member)->name()] = value;
        properties.append(QJsonObject{{"name", property}, {"values", values}});
    }
    return {{"name", level.name()},
            {"description", level.description()},
            {"properties", properties},
            {"members", members}};
}

QJsonObject hierarchyJson(const Hierarchy& hierarchy)
{
    QJsonArray levels;
    for (int index = 1; index <= hierarchy.levelCount(); ++index)
        levels.append(levelJson(*hierarchy.level(index)));
    return {{"name", hierarchy.name()}, {"levels", levels}};
}

QJsonObject dimensionJson(const Dimension& dimension)
{
    QJsonArray hierarchies;
    for (int index = 1; index <= dimension.hierarchyCount(); ++index)
        hierarchies.append(hierarchyJson(*dimension.hierarchy(index)));
    return {{"name", dimension.name()},
            {"description", dimension.description()},
            {"type", int(dimension.dimensionType())},
            {"nonMeasures", dimension.nonMeasuresFlag()},
            {"sheets", QJsonArray::fromStringList(dimension.sheets())},
            {"useSheetNames", dimension.useSheetNames()},
            {"sheetRanges",
             rangesJson(dimension.sheetRangeCount(), [&](int i) { return dimension.sheetRange(i); })},
            {"hierarchies", hierarchies}};
}

QJsonObject calculatedCellJson(const CalculatedCell& cell)
{
    QJsonArray pins;
    // An entry without a member covers its whole dimension and needs no path: a cell that pins two
    // of five dimensions writes two paths.
    for (const SubCubeEntry& entry : cell.subCube())
        if (entry.subCubeMember)
            pins.append(entry.subCubeMember->fullPathI());
    QJsonObject json{{"name", cell.name()},
                     {"formula", cell.formula()},
                     {"description", cell.description()},
                     {"solveOrder", cell.solveOrder()},
                     {"enabled", cell.enabled()},
                     {"kind", cell.kind()},
                     {"extraText1", cell.extraText1()},
                     {"extraText2", cell.extraText2()},
                     {"extraFlag", cell.extraFlag()},
                     {"subCube", pins}};
    // The key is left out when there is no target, because the reader resolves whatever path is
    // there and refuses one that names no member.
    if (cell.targetMember())
        json["target"] = cell.targetMember()->fullPathI();
    return json;
}

QJsonObject cubeJson(const Cube& cube)
{
    QJsonArray dimensions;
    for (int index = 1; index <= cube.dimensionCount(); ++index)
        dimensions.append(dimensionJson(*cube.dimension(index)));
    // Written in list order, by falling solve order; the reader adds the cells from the last to
    // get the same sequence.
    QJsonArray cells;
    for (int index = 1; index <= cube.calculatedCellCount(); ++index)
        cells.append(calculatedCellJson(*cube.calculatedCell(index)));
    return {
        {"name", cube.name()},
        {"description", cube.description()},
        {"freeForm", cube.freeForm()},
        {"reportRanges", rangesJson(cube.reportRangeCount(), [&](int i) { return cube.reportRangeAt(i); })},
        {"dimensions", dimensions},
        {"calculatedCells", cells}};
}

} // namespace

QByteArray cubeDefinitionBytes(const Cube& cube, CubeFileKind kind)
{
    const QJsonObject file{{"format", cubeFileFormat},
                           {"version", cubeFileVersion},
                           {"kind", kind == CubeFileKind::Autosave ? "autosave" : "store extract"},
                           {"cube", cubeJson(cube)}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

void writeCubeFile(const Cube& cube, const QString& path, CubeFileKind kind)
{
    // The bytes are complete before replaceFile is called, so an exception while the definition is
    // being built leaves the existing file untouched.
    replaceFile(path, cubeDefinitionBytes(cube, kind), 0666);
}

} // namespace quorlin
