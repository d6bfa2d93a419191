/*
 * Checks the cube model against a small sample cube of measures, periods and regions. Each test
 * builds its own cube with sampleCube, so an edit in one test cannot reach another. The tests walk
 * the tree from cube to dimension, hierarchy, level and member, then change it and look at the
 * result by position, by name and by path. Positions count from 1, and a lookup that finds nothing
 * gives a null or empty result. Member names are unique over the whole cube, which is why many
 * tests can fetch a member by its bare name.
 */
#include "SampleCube.h"
#include "platform/system/Error.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorlin {
namespace {

// Follows the hierarchy's own numbering, which runs level by level and not branch by branch: Q1
// and Q2 come before Jan-26. Comparing the whole list checks membership, order and count at once.
QStringList namesOf(const Hierarchy& hierarchy)
{
    QStringList names;
    for (int index = 1; index <= hierarchy.memberCount(); ++index)
        names << hierarchy.member(index)->name();
    return names;
}

TEST(Cube, HoldsThreeDimensionsWithMembersAcrossLevels)
{
    const auto cube = sampleCube();
    ASSERT_EQ(cube->dimensionCount(), 3);
    EXPECT_EQ(cube->measuresDimension(), cube->dimension(1));
    EXPECT_EQ(cube->timeDimension(), cube->dimension(2));
    // Dimension lookup trims the name and ignores its case, so " region " finds Region.
    EXPECT_EQ(cube->dimensionByName(" region "), cube->dimension(3));
    EXPECT_FALSE(cube->dimension(4));
    EXPECT_FALSE(cube->measuresDimension()->nonMeasuresFlag());
    EXPECT_TRUE(cube->timeDimension()->nonMeasuresFlag());

    const Hierarchy& periods = *cube->timeDimension()->hierarchy(1);
    ASSERT_EQ(periods.levelCount(), 3);
    EXPECT_EQ(periods.level(1)->name(), "Period");
    EXPECT_EQ(periods.level(2)->name(), "Level 2");
    EXPECT_EQ(periods.memberCount(), 7);
    EXPECT_EQ(cube->timeDimension()->memberCount(), 7);
    EXPECT_EQ(cube->timeDimension()->totalMemberCount(), 7);
    EXPECT_EQ(namesOf(periods), QStringList({"FY 2026", "Q1", "Q2", "Jan-26", "Feb-26", "Mar-26", "Apr-26"}));
    // The hierarchy holds seven members, so position 8 is the first one out of range.
    EXPECT_FALSE(periods.member(8));

    const Member* q1 = memberAt(*cube, "[Periods].[Q1]");
    const Member* february = memberAt(*cube, "[Periods].[Feb-26]");
    EXPECT_EQ(february->parent(), q1);
    EXPECT_EQ(february->level(), periods.level(3));
    EXPECT_EQ(q1->level(), periods.level(2));
    EXPECT_EQ(q1->childCount(), 3);
    EXPECT_EQ(q1->child(2), february);
    EXPECT_FALSE(q1->child(4));
    EXPECT_EQ(february->dimension(), cube->timeDimension());
    EXPECT_EQ(february->cube(), cube.get());
    EXPECT_EQ(memberAt(*cube, "[Region].[South East]")->mdxName(), "[South East]");
}

TEST(Cube, FindsMembersByPathAndNameWhateverTheirCharacters)
{
    const auto cube = sampleCube();
    Dimension& region = *cube->dimensionByName("Region");
    Member* company = region.memberByName("Company");
    // In a path each closing bracket inside a name is doubled and the other characters stay as
    // they are. So a]b becomes [a]]b], and the three characters ].[ become []].[] because the
    // opening bracket needs no escape.
    const struct {
        QString name;
        QString path;
    } cases[] = {
        {"Sales \"net\"", "[Region].[Sales \"net\"]"},
        {"a]b", "[Region].[a]]b]"},
        {"x.y", "[Region].[x.y]"},
        {"R&D", "[Region].[R&D]"},
        {"Zürich 東京", "[Region].[Zürich 東京]"},
        {"  padded  ", "[Region].[  padded  ]"},
        {"].[", "[Region].[]].[]"},
    };
    // The added members stay in the cube from one round to the next, so later names are looked up
    // among the earlier awkward ones.
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name.toStdString());
        Member* member = company->addChild(std::make_unique<Member>(name));
        ASSERT_TRUE(member);
        EXPECT_EQ(member->fullPathI(), path);
        EXPECT_EQ(cube->memberByPath(path), member);
        // Paths are matched without regard to case or outer spaces. The Zürich entry makes this
        // hold for letters outside ASCII too.
        EXPECT_EQ(cube->memberByPath("  " + path.toUpper() + " "), member);
        EXPECT_EQ(region.memberByPath(path), member);
        EXPECT_EQ(region.memberByPath(member->mdxName()), member);
        // Lookup by name trims both sides: the member keeps its outer spaces in its path, yet "
        // padded  " is found as " padded".
        EXPECT_EQ(cube->memberByName(" " + name.trimmed().toLower()), member);
        EXPECT_EQ(cube->memberNameUsedIn(name.toUpper()), "Region");
        EXPECT_EQ(region.hierarchy(1)->membersNamed(name), std::vector<Member*>{member});
        // Callers that join bare names still find the member.
        EXPECT_EQ(cube->memberByPath("[Region].[" + name + "]"), member);
    }
    // The name a]b exists by now, but in Region. A path must match in its dimension as well as in
    // its name.
    EXPECT_FALSE(cube->memberByPath("[Periods].[a]]b]"));
    EXPECT_FALSE(region.memberByPath("[Periods].[Q1]"));
    // Without brackets the text does not count as a path, although both names exist.
    EXPECT_FALSE(cube->memberByPath("Region.Company"));
    EXPECT_FALSE(cube->memberByPath("[Region].[Nowhere]"));
    EXPECT_EQ(cube->memberNameUsedIn("Nowhere"), "");
    EXPECT_TRUE(region.hierarchy(1)->membersNamed("Q1").empty());
}

TEST(Cube, RefusesAMemberNameThatTheCubeHolds)
{
    const auto cube = sampleCube();
    Dimension& region = *cube->dimensionByName("Region");
    Level& top = *region.hierarchy(1)->level(1);
    Member* north = region.memberByName("North");

    // Sales is a measure, so the name is taken for Region as well, and the trailing space and
    // lower case do not make it a different one.
    EXPECT_FALSE(top.addMember(std::make_unique<Member>("sales ")));
    EXPECT_FALSE(north->parent()->addChild(std::make_unique<Member>("Q1")));
    EXPECT_FALSE(top.addMember(std::make_unique<Member>("  ")));
    // Only the name of this member is new; the second level still refuses it, since a member there
    // needs a parent. Such members come in through addChild.
    EXPECT_FALSE(region.hierarchy(1)->level(2)->addMember(std::make_unique<Member>("Below")));
    EXPECT_EQ(region.totalMemberCount(), 4);
    EXPECT_EQ(cube->memberNameUsedIn("SALES"), "Measures");

    EXPECT_FALSE(north->setName(" west"));
    // Neither the refused additions nor the refused rename may mark the cube. A mark set before
    // the name check would show here.
    EXPECT_FALSE(cube->changed());
    // A member does not clash with itself, so changing only the case of its own name is allowed.
    EXPECT_TRUE(north->setName("NORTH"));
    EXPECT_EQ(cube->memberByName("north"), north);

    EXPECT_FALSE(region.setName("periods"));
    // A name clash is a false result when a dimension is renamed but an Error when one is added.
    EXPECT_THROW(cube->addDimension(std::make_unique<Dimension>(" PERIODS")), Error);
    auto clashing = std::make_unique<Dimension>("Product");
    clashing->addHierarchy(std::make_unique<Hierarchy>("Default"))->addLevel(std::make_unique<Level>("All"));
    // This dimension belongs to no cube yet, so Profit is accepted here. The clash with the
    // measure comes to light only when the dimension joins the cube, which then refuses it as a
    // whole and stays at three dimensions.
    ASSERT_TRUE(clashing->hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Profit")));
    EXPECT_THROW(cube->addDimension(std::move(clashing)), Error);
    EXPECT_EQ(cube->dimensionCount(), 3);

    // A level outside any hierarchy throws instead of returning null, unlike the refusals above.
    Level loose("Loose");
    EXPECT_THROW(loose.addMember(std::make_unique<Member>("Anything")), Error);
}

TEST(Cube, EveryChangeMarksTheCubeChanged)
{
    // Pairs a label for the failure message with one edit. A new setter on the model needs an
    // entry here, or nothing in this test notices when it forgets to mark the cube.
    const std::vector<std::pair<const char*, std::function<void(Cube&)>>> changes{
        {"cube name", [](Cube& c) { c.setName("Other"); }},
        {"cube description", [](Cube& c) { c.setDescription("Text"); }},
        {"free form", [](Cube& c) { c.setFreeForm(true); }},
        {"report range",
         [](Cube& c) {
             c.setReportRange({"North", "$B$5:$R$17"});
         }},
        {"dimension name", [](Cube& c) { c.dimension(3)->setName("Area"); }},
        {"dimension description", [](Cube& c) { c.dimension(3)->setDescription("Text"); }},
        {"dimension type", [](Cube& c) { c.dimension(3)->setDimensionType(DimensionType::Time); }},
        {"sheets", [](Cube& c) { c.dimension(3)->setSheets({"North"}); }},
        {"sheet names", [](Cube& c) { c.dimension(3)->setUseSheetNames(true); }},
        {"member range",
         [](Cube& c) {
             c.dimension(1)->setSheetRange({"North", "$A$5:$A$17"});
         }},
        {"hierarchy name", [](Cube& c) { c.dimension(3)->hierarchy(1)->setName("Main"); }},
        {"level added",
         [](Cube& c) { c.dimension(3)->hierarchy(1)->addLevel(std::make_unique<Level>("Town")); }},
        {"level name", [](Cube& c) { c.dimension(3)->hierarchy(1)->level(1)->setName("All"); }},
        {"level description",
         [](Cube& c) { c.dimension(3)->hierarchy(1)->level(1)->setDescription("Text"); }},
        {"property", [](Cube& c) { c.dimension(3)->hierarchy(1)->level(1)->addProperty("Manager"); }},
        {"member name", [](Cube& c) { c.memberByName("North")->setName("Northern"); }},
        {"member caption", [](Cube& c) { c.memberByName("North")->setCaption("N."); }},
        {"member description", [](Cube& c) { c.memberByName("North")->setDescription("Text"); }},
        {"order number", [](Cube& c) { c.memberByName("Sales")->setOrderNumber(4); }},
        {"new mark", [](Cube& c) { c.memberByName("Sales")->setNew(true); }},
        {"child added",
         [](Cube& c) { c.memberByName("North")->addChild(std::make_unique<Member>("Leeds")); }},
        {"member moved",
         [](Cube& c) { c.dimension(3)->hierarchy(1)->moveMember(c.memberByName("West"), nullptr); }},
        {"member removed",
         [](Cube& c) { c.dimension(3)->hierarchy(1)->removeMember(c.memberByName("West")); }},
        {"members cleared", [](Cube& c) { c.dimension(3)->hierarchy(1)->clear(); }},
        {"dimension removed", [](Cube& c) { c.removeDimension(c.dimension(3)); }},
        {"cell formula", [](Cube& c) { c.calculatedCell(1)->setFormula("[Sales]"); }},
        {"cell enabled", [](Cube& c) { c.calculatedCell(1)->setEnabled(false); }},
        {"cell solve order", [](Cube& c) { c.calculatedCell(1)->setSolveOrder(9); }},
        {"cell description", [](Cube& c) { c.calculatedCell(1)->setDescription("Text"); }},
        {"cell removed", [](Cube& c) { c.removeCalculatedCell(c.calculatedCell(1)); }},
    };
    for (const auto& [what, change] : changes) {
        // A fresh cube for each entry keeps removals and renames from spoiling the entries after
        // them.
        const auto cube = sampleCube();
        addCell(*cube, "Profit", {"[Measures].[Profit]"}, "[Sales]-[Costs]", 1);
        // Clears any mark left by adding the cell; otherwise the check below could pass without
        // the edit having done anything.
        cube->setChanged(false);
        change(*cube);
        EXPECT_TRUE(cube->changed()) << what;
    }
}

TEST(Hierarchy, RemovingMembersAndLevelsTakesWhatLiesBelow)
{
    const auto cube = sampleCube();
    Hierarchy& periods = *cube->timeDimension()->hierarchy(1);
    Member* year = cube->memberByName("FY 2026");

    // Q1 takes its three months with it, which leaves three of the seven members.
    periods.removeMember(cube->memberByName("Q1"));
    EXPECT_EQ(namesOf(periods), QStringList({"FY 2026", "Q2", "Apr-26"}));
    EXPECT_EQ(year->childCount(), 1);
    EXPECT_FALSE(cube->memberByName("Feb-26"));

    // Removing the second level also removes the third, because the months cannot stay without
    // their quarters. Three levels become one, and only FY 2026 is left.
    periods.removeLevel(periods.level(2));
    EXPECT_EQ(periods.levelCount(), 1);
    EXPECT_EQ(year->childCount(), 0);
    EXPECT_EQ(cube->timeDimension()->totalMemberCount(), 1);

    Hierarchy& region = *cube->dimensionByName("Region")->hierarchy(1);
    // Clearing drops the members but keeps the levels. It also frees the names, so North can be
    // added again below, this time at the top.
    region.clear();
    EXPECT_EQ(region.memberCount(), 0);
    EXPECT_EQ(region.levelCount(), 2);
    EXPECT_EQ(cube->memberNameUsedIn("North"), "");
    EXPECT_TRUE(region.level(1)->addMember(std::make_unique<Member>("North")));
}

TEST(Hierarchy, MovingAMemberTakesItsDescendantsAlong)
{
    const auto cube = sampleCube();
    Hierarchy& region = *cube->dimensionByName("Region")->hierarchy(1);
    Member* company = cube->memberByName("Company");
    Member* west = cube->memberByName("West");
    Member* north = cube->memberByName("North");

    // A null parent means the top level.
    ASSERT_TRUE(region.moveMember(west, nullptr));
    EXPECT_EQ(west->level(), region.level(1));
    EXPECT_FALSE(west->parent());
    EXPECT_EQ(company->childCount(), 2);

    // Company drops to the second level and pulls its two remaining children down to the third.
    // The level of a descendant therefore has to be updated along with that of the moved member.
    ASSERT_TRUE(region.moveMember(company, west));
    EXPECT_EQ(company->parent(), west);
    EXPECT_EQ(company->level(), region.level(2));
    EXPECT_EQ(north->level(), region.level(3));
    EXPECT_EQ(namesOf(region), QStringList({"West", "Company", "North", "South East"}));

    // North now lies below West, so this move would close a loop in the tree.
    EXPECT_FALSE(region.moveMember(west, north));
    // The new parent must belong to the same hierarchy; Q1 is a period.
    EXPECT_FALSE(region.moveMember(west, cube->memberByName("Q1")));
    EXPECT_EQ(west->level(), region.level(1));
}

TEST(Level, PropertiesHoldAValuePerMember)
{
    const auto cube = sampleCube();
    Level& towns = *cube->dimensionByName("Region")->hierarchy(1)->level(2);
    Member* north = cube->memberByName("North");

    ASSERT_TRUE(towns.addProperty("Manager"));
    // Property names follow the same rule as other names: outer spaces and case make no
    // difference.
    EXPECT_FALSE(towns.addProperty(" manager"));
    EXPECT_TRUE(towns.setPropertyValue("MANAGER", north, "Ann"));
    // Company sits on the first level, and a level keeps values only for its own members.
    EXPECT_FALSE(towns.setPropertyValue("Manager", cube->memberByName("Company"), "Bob"));
    EXPECT_FALSE(towns.setPropertyValue("Size", north, "Large"));
    EXPECT_EQ(towns.propertyValue("Manager", north), "Ann");
    EXPECT_EQ(towns.propertyValue("Manager", cube->memberByName("West")), "");

    // The value set for North must survive under the new property name.
    ASSERT_TRUE(towns.renameProperty("Manager", "Head"));
    EXPECT_EQ(towns.propertyName(1), "Head");
    EXPECT_EQ(towns.propertyValue("Head", north), "Ann");

    // Values belong to the member and not to its name. The second North is a new member, so it
    // must not inherit what was stored for the removed one.
    cube->dimensionByName("Region")->hierarchy(1)->removeMember(north);
    Member* again = cube->memberByName("Company")->addChild(std::make_unique<Member>("North"));
    EXPECT_EQ(towns.propertyValue("Head", again), "");
    EXPECT_TRUE(towns.removeProperty("head"));
    EXPECT_EQ(towns.propertyCount(), 0);
}

TEST(Cube, KeepsOneRangePerSheet)
{
    const auto cube = sampleCube();
    Dimension& measures = *cube->measuresDimension();
    measures.setSheetRange({"North", "$A$5:$A$17"});
    measures.setSheetRange({"West", "$A$5:$A$9"});
    // Sheet names ignore case, so this replaces the first range in place and takes over the new
    // spelling. West keeps position 2 and the count stays at two.
    measures.setSheetRange({"NORTH", "$A$6:$A$18"});
    ASSERT_EQ(measures.sheetRangeCount(), 2);
    EXPECT_EQ(measures.sheetRange(1), (DataRange{"NORTH", "$A$6:$A$18"}));
    EXPECT_EQ(measures.sheetRangeFor("west"), (DataRange{"West", "$A$5:$A$9"}));
    // The text has one sheet!range line per sheet, joined by a carriage return and line feed with
    // none at the end.
    EXPECT_EQ(measures.rangeText(), "NORTH!$A$6:$A$18\r\nWest!$A$5:$A$9");
    measures.removeSheetRange("North");
    EXPECT_FALSE(measures.sheetRangeFor("North"));
    // The remaining range moves up to position 1, which leaves position 2 empty.
    EXPECT_FALSE(measures.sheetRange(2));

    cube->setReportRange({"North", "$B$5:$R$17"});
    cube->setReportRange({"North", "$B$5:$R$18"});
    EXPECT_EQ(cube->reportRange("north"), (DataRange{"North", "$B$5:$R$18"}));
    cube->removeReportRange("North");
    EXPECT_FALSE(cube->reportRange("North"));

    Dimension& region = *cube->dimensionByName("Region");
    region.setUseSheetNames(true);
    // Sheet names can stand for one dimension at a time, so switching them on for the periods
    // switches them off for the regions.
    cube->timeDimension()->setUseSheetNames(true);
    EXPECT_FALSE(region.useSheetNames());
}

} // namespace
} // namespace quorlin
