/*
 * Builds the cubes that the control tests start from and turns a dimension into one line of text
 * for comparing. Members are reached by positions counted from 1, first through the first level
 * and then from parent to child.
 */
#include "ReportCube.h"

#include "support/CubeFixture.h"

#include <QStringList>

namespace quorlin {
namespace {

// Calls itself for each child, so any depth comes out nested: A with child B, which has child C,
// gives "A (B (C))". A member without children gives its bare name.
QString outlineOf(const Member& member)
{
    QStringList children;
    for (int index = 1; index <= member.childCount(); ++index)
        children << outlineOf(*member.child(index));
    return children.isEmpty() ? member.name() : member.name() + " (" + children.join(", ") + ")";
}

} // namespace

std::unique_ptr<Cube> reportCube()
{
    auto cube = std::make_unique<Cube>("Regional PL");
    Dimension& measures = addDimension(*cube, "Measures", DimensionType::Measures, "Measures", "Measures");
    for (const char* name : {"Sales", "Costs", "Profit"})
        addTop(measures, name);
    Dimension& periods = addDimension(*cube, "Periods", DimensionType::Time, "Periods", "Period");
    for (const char* name : {"FY 2026", "Q1", "Q2", "Jan-26", "Feb-26", "Mar-26", "Apr-26"})
        addTop(periods, name);
    Dimension& region = addDimension(*cube, "Region", DimensionType::Category, "Default", "All Region");
    Member* company = addTop(region, "Company");
    company->addChild(std::make_unique<Member>("North", "North region"));
    company->addChild(std::make_unique<Member>("South East", "South East"));
    company->addChild(std::make_unique<Member>("West", "West"));
    // Comes last so that none of the steps above leaves the mark set.
    cube->setChanged(false);
    return cube;
}

QString outline(const Dimension& dimension)
{
    QStringList tops;
    // A dimension without a hierarchy gives a null level here, and the loop's condition then
    // leaves the result empty.
    const Level* first = dimension.hierarchy(1) ? dimension.hierarchy(1)->level(1) : nullptr;
    for (int index = 1; first && index <= first->memberCount(); ++index)
        tops << outlineOf(*first->member(index));
    return tops.join(", ");
}

Dimension& addLargeDimension(Cube& cube, const QString& name, int count)
{
    Dimension& dimension = addDimension(cube, name, DimensionType::Category, "Default", "All " + name);
    // Members added straight to the first level have no parent, so they all stand at the top. A
    // count of zero leaves the level empty.
    Level& first = *dimension.hierarchy(1)->level(1);
    for (int number = 1; number <= count; ++number)
        first.addMember(std::make_unique<Member>(QString("Item %1").arg(number)));
    return dimension;
}

} // namespace quorlin
