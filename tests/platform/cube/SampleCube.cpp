/*
 * Builds a small three-dimension cube in memory, adds calculated cells to a cube and flattens a
 * cube into a list of text lines. The lookup by path is shared: addCell resolves its pins through
 * memberAt, so a wrong path shows up as a test failure that names it. describe passes one list
 * down through the dimension, level and cell helpers, which append to it in turn. The order of the
 * lines therefore follows the order of the cube, and two cubes can be compared by comparing their
 * lists.
 */
#include "SampleCube.h"

#include "support/CubeFixture.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// Name and caption are given the same text. The parent takes ownership of the new member, and the
// returned pointer is only borrowed, for hanging further children on it.
Member* addChild(Member* parent, const QString& name)
{
    return parent->addChild(std::make_unique<Member>(name, name));
}

} // namespace

std::unique_ptr<Cube> sampleCube()
{
    auto cube = std::make_unique<Cube>("Regional PL");
    Dimension& measures = addDimension(*cube, "Measures", DimensionType::Measures, "Measures", "Measures");
    for (const char* name : {"Sales", "Costs", "Profit"})
        addTop(measures, name);

    Dimension& periods = addDimension(*cube, "Periods", DimensionType::Time, "Periods", "Period");
    Member* year = addTop(periods, "FY 2026");
    Member* q1 = addChild(year, "Q1");
    Member* q2 = addChild(year, "Q2");
    for (const char* month : {"Jan-26", "Feb-26", "Mar-26"})
        addChild(q1, month);
    // Q2 gets a single month against the three of Q1, so the tree is uneven on purpose of nothing
    // but its data: code that assumes equal branches would show it.
    addChild(q2, "Apr-26");

    Dimension& region = addDimension(*cube, "Region", DimensionType::Category, "Default", "All Region");
    Member* company = addTop(region, "Company");
    for (const char* name : {"North", "South East", "West"})
        addChild(company, name);

    // Comes after the last addition, so a change mark left by the building above does not survive
    // into the returned cube.
    cube->setChanged(false);
    return cube;
}

Member* memberAt(const Cube& cube, const QString& path)
{
    Member* member = cube.memberByPath(path);
    EXPECT_TRUE(member) << path.toStdString();
    return member;
}

CalculatedCell* addCell(Cube& cube, const QString& name, const QStringList& pins, const QString& formula,
                        int solveOrder, bool enabled)
{
    auto cell = std::make_unique<CalculatedCell>(&cube);
    cell->setName(name);
    cell->setKind(7);
    cell->setSolveOrder(solveOrder);
    cell->setEnabled(enabled);
    // Each path is pinned in the dimension its member belongs to, so the caller need not name
    // dimensions. The target is filled while it is still null, which makes the order of the pins
    // matter: with [Measures].[Profit] before [Periods].[Q1], Profit becomes the target.
    for (const QString& path : pins) {
        Member* member = memberAt(cube, path);
        cell->setSubCubeMember(member->dimension(), member);
        if (!cell->targetMember())
            cell->setTargetMember(member);
    }
    cell->setFormula(formula);
    cell->setDescription(name + " = " + formula);
    // The cube owns the cell from here on; callers get the cube's pointer and must not delete it.
    return cube.addCalculatedCell(std::move(cell));
}

namespace {

QString flag(bool value)
{
    return value ? "yes" : "no";
}

// A sheet "Plan" with the address "A1:C9" and the label "report range" gives "report range
// Plan!A1:C9".
void describeRange(QStringList& lines, const QString& what, const std::optional<DataRange>& range)
{
    lines << QString("%1 %2!%3").arg(what, range->sheetName, range->address);
}

void describeLevel(QStringList& lines, const Level& level)
{
    lines << QString("  level %1 (%2) #%3").arg(level.name(), level.description()).arg(level.number());
    // The collections of the cube count from 1, so the loops here run up to and including the
    // count.
    for (int index = 1; index <= level.memberCount(); ++index) {
        const Member& member = *level.member(index);
        QStringList children;
        for (int child = 1; child <= member.childCount(); ++child)
            children << member.child(child)->name();
        // A member without a parent shows "-" in that place, and children are joined by commas.
        // For Q1 of the sample cube the line holds "parent FY 2026 children Jan-26,Feb-26,Mar-26".
        lines << QString(
                     "    member %1 caption %2 description %3 order %4 new %5 parent %6 children %7 path %8")
                     .arg(member.name(), member.caption(), member.description())
                     .arg(member.orderNumber())
                     .arg(flag(member.isNew()), member.parent() ? member.parent()->name() : "-",
                          children.join(','), member.fullPathI());
    }
    // Lines are grouped by property and then by member: two properties on a level of three members
    // give six lines.
    for (int index = 1; index <= level.propertyCount(); ++index) {
        const QString property = level.propertyName(index);
        for (int member = 1; member <= level.memberCount(); ++member)
            lines << QString("    property %1 of %2 = %3")
                         .arg(property, level.member(member)->name(),
                              level.propertyValue(property, level.member(member)));
    }
}

void describeDimension(QStringList& lines, const Dimension& dimension)
{
    lines << QString("dimension %1 (%2) type %3 nonMeasures %4 sheets %5 useSheetNames %6 members %7/%8")
                 .arg(dimension.name(), dimension.description())
                 .arg(int(dimension.dimensionType()))
                 .arg(flag(dimension.nonMeasuresFlag()), dimension.sheets().join('|'),
                      flag(dimension.useSheetNames()))
                 .arg(dimension.memberCount())
                 .arg(dimension.totalMemberCount());
    for (int index = 1; index <= dimension.sheetRangeCount(); ++index)
        describeRange(lines, "  member range", dimension.sheetRange(index));
    for (int index = 1; index <= dimension.hierarchyCount(); ++index) {
        const Hierarchy& hierarchy = *dimension.hierarchy(index);
        lines << QString(" hierarchy %1").arg(hierarchy.name());
        for (int level = 1; level <= hierarchy.levelCount(); ++level)
            describeLevel(lines, *hierarchy.level(level));
    }
}

void describeCell(QStringList& lines, const CalculatedCell& cell)
{
    QStringList pins;
    // Each entry becomes dimension and member, such as "Periods:Q1". An entry with no member set
    // shows "*", which keeps an unpinned dimension apart from a pinned one.
    for (const SubCubeEntry& entry : cell.subCube())
        pins << QString("%1:%2").arg(entry.subCubeDimension->name(),
                                     entry.subCubeMemberSet() ? entry.subCubeMember->name() : "*");
    lines << QString(
                 "cell %1 formula %2 description %3 solve %4 enabled %5 kind %6 extra %7|%8|%9 target %10 "
                 "subcube %11")
                 .arg(cell.name(), cell.formula(), cell.description())
                 .arg(cell.solveOrder())
                 .arg(flag(cell.enabled()))
                 .arg(cell.kind())
                 .arg(cell.extraText1(), cell.extraText2(), flag(cell.extraFlag()),
                      cell.targetMember() ? cell.targetMember()->fullPathI() : "-", pins.join(' '));
}

} // namespace

// Report ranges come first, then dimensions with their hierarchies and levels, then calculated
// cells. An empty collection adds no line, so a cube with nothing in it still yields the one
// heading line.
QStringList describe(const Cube& cube)
{
    QStringList lines{
        QString("cube %1 (%2) freeForm %3").arg(cube.name(), cube.description(), flag(cube.freeForm()))};
    for (int index = 1; index <= cube.reportRangeCount(); ++index)
        describeRange(lines, "report range", cube.reportRangeAt(index));
    for (int index = 1; index <= cube.dimensionCount(); ++index)
        describeDimension(lines, *cube.dimension(index));
    for (int index = 1; index <= cube.calculatedCellCount(); ++index)
        describeCell(lines, *cube.calculatedCell(index));
    return lines;
}

} // namespace quorlin
