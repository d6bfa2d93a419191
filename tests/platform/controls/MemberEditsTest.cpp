/*
 * Checks the functions that add, rename, remove, shift and move the members of a dimension. Many
 * checks are tables of `EditCase`, which `run` applies one by one to a new report cube, comparing
 * either the dimension's outline or the refusal. The others call the functions step by step, where
 * more than the outline matters. In an outline, commas part siblings and brackets after a member
 * hold its children, so "Q1 (Jan-26)" is a quarter with one month.
 */
#include "platform/controls/MemberEdits.h"

#include "ReportCube.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorlin {
namespace {

/// An edit of the report cube and what it should leave: the outline of one dimension, or a refusal
/// (a part of its text) with that dimension as `prepare` left it.
struct EditCase {
    const char* what;
    const char* dimension;
    // Members are looked up inside the function because every case gets its own cube; a pointer
    // taken earlier would belong to another one.
    std::function<MemberEdit(Cube&, Dimension&)> edit;
    QString outline;
    // Empty means that the edit should succeed and `outline` is compared. Otherwise `outline` is
    // not looked at, and the cases leave it empty.
    QString refusal = {};
    std::function<void(Cube&)> prepare = {};
};

Member* named(const Cube& cube, const char* name)
{
    Member* member = cube.memberByName(name);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // missing name is reported, and the null pointer still goes back to the caller.
    EXPECT_TRUE(member) << name;
    return member;
}

void run(const std::vector<EditCase>& cases)
{
    for (const EditCase& each : cases) {
        SCOPED_TRACE(each.what);
        const auto cube = reportCube();
        Dimension& dimension = *cube->dimensionByName(each.dimension);
        if (each.prepare)
            each.prepare(*cube);
        // Taken after `prepare`, so that a refused edit is measured against the prepared dimension
        // and not the original report cube.
        const QString before = outline(dimension);
        const MemberEdit edit = each.edit(*cube, dimension);
        if (each.refusal.isEmpty()) {
            EXPECT_TRUE(edit.done()) << edit.refusal.toStdString();
            EXPECT_EQ(outline(dimension), each.outline);
        } else {
            EXPECT_TRUE(edit.refusal.contains(each.refusal)) << edit.refusal.toStdString();
            EXPECT_EQ(outline(dimension), before) << "a refused edit changes nothing";
        }
    }
}

TEST(MemberEdits, AddsMembersWhereAskedAndRefusesNamesWithAReason)
{
    // The arguments of `addMember` are the dimension, the parent (null for the first level), the
    // name and, if given, the sibling to follow. Names are trimmed and must be unique in the whole
    // cube, regardless of case: "sales" is refused in Periods because Measures holds Sales.
    run({
        {"on the first level, last", "Periods",
         [](Cube&, Dimension& d) { return addMember(d, nullptr, " Q3 "); },
         "FY 2026, Q1, Q2, Jan-26, Feb-26, Mar-26, Apr-26, Q3"},
        {"just after a sibling", "Measures",
         [](Cube& c, Dimension& d) { return addMember(d, nullptr, "Margin", named(c, "Sales")); },
         "Sales, Margin, Costs, Profit"},
        {"under a parent, after a child", "Region",
         [](Cube& c, Dimension& d) {
             return addMember(d, named(c, "Company"), "Midlands", named(c, "North"));
         },
         "Company (North, Midlands, South East, West)"},
        {"blank", "Periods", [](Cube&, Dimension& d) { return addMember(d, nullptr, "  "); }, "",
         "A member needs a name."},
        {"held in another dimension", "Periods",
         [](Cube&, Dimension& d) { return addMember(d, nullptr, "sales"); }, "",
         "The name \"sales\" is already used in the dimension Measures."},
        {"held in the same dimension", "Region",
         [](Cube& c, Dimension& d) { return addMember(d, named(c, "Company"), " WEST"); }, "",
         "already used in the dimension Region"},
        {"a measure under a measure", "Measures",
         [](Cube& c, Dimension& d) { return addMember(d, named(c, "Sales"), "Net sales"); }, "",
         "Measures are not nested"},
        {"under a member of another dimension", "Periods",
         [](Cube& c, Dimension& d) { return addMember(d, named(c, "North"), "Leeds"); }, "",
         "North belongs to the dimension Region."},
    });
}

TEST(MemberEdits, ANewDimensionGetsItsHierarchyAndFirstLevelWithItsFirstMember)
{
    const auto cube = reportCube();
    Dimension& product = *cube->addDimension(std::make_unique<Dimension>("Product"));
    // The first member brings the missing structure with it. The level's name is built from the
    // dimension's, so Product gives All Product, whereas a measures dimension uses Measures for
    // both hierarchy and level, as checked below.
    const MemberEdit edit = addMember(product, nullptr, "Widgets");
    ASSERT_TRUE(edit.done());
    EXPECT_EQ(product.hierarchy(1)->name(), "Default");
    EXPECT_EQ(product.hierarchy(1)->level(1)->name(), "All Product");
    EXPECT_EQ(edit.member->caption(), "Widgets");
    EXPECT_TRUE(edit.member->isNew());
    // Widgets is taken, so the next free name gets a number, starting at 2. Gadgets is free and
    // comes back unchanged.
    EXPECT_EQ(freeMemberName(product, "Widgets"), "Widgets 2");
    EXPECT_EQ(freeMemberName(product, "Gadgets"), "Gadgets");

    Cube other;
    Dimension& measures =
        *other.addDimension(std::make_unique<Dimension>("Measures", DimensionType::Measures));
    ASSERT_TRUE(addMember(measures, nullptr, "Sales").done());
    EXPECT_EQ(measures.hierarchy(1)->name(), "Measures");
    EXPECT_EQ(measures.hierarchy(1)->level(1)->name(), "Measures");
}

TEST(MemberEdits, RenamingRefusesATakenOrEmptyNameAndTheCaptionFollowsOnlyWhenItMatched)
{
    // North has the caption "North region", which differs from its name and so survives the
    // renaming; the caption of Q1 equals its name and follows. Changing Q1 to q1 is allowed, since
    // the name it clashes with is its own. On a refusal both name and caption stay.
    const struct {
        const char* member;
        QString name;
        QString refusal;
        QString newName;
        QString newCaption;
    } cases[] = {
        {"Q1", " Quarter 1 ", "", "Quarter 1", "Quarter 1"},
        {"North", "Northern", "", "Northern", "North region"},
        {"Q1", "q1", "", "q1", "q1"},
        {"Q1", "", "A member needs a name.", "Q1", "Q1"},
        {"Q1", "Sales", "The name \"Sales\" is already used in the dimension Measures.", "Q1", "Q1"},
        {"Q1", "q2", "The name \"q2\" is already used in the dimension Periods.", "Q1", "Q1"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        const auto cube = reportCube();
        Member& member = *named(*cube, each.member);
        // The whole refusal is compared here, unlike in `run`, where a part of it is enough.
        EXPECT_EQ(renameMember(member, each.name).refusal, each.refusal);
        EXPECT_EQ(member.name(), each.newName);
        EXPECT_EQ(member.caption(), each.newCaption);
        // The cube must find the member under its new name, or under the old one after a refusal.
        EXPECT_EQ(cube->memberByName(each.newName), &member);
    }
}

TEST(MemberEdits, RemovingTakesWhatLiesBelowAndCountsItFirst)
{
    const auto cube = reportCube();
    Dimension& region = *cube->dimensionByName("Region");
    const std::vector<Member*> chosen{named(*cube, "North"), named(*cube, "Company"), named(*cube, "West")};
    // Company is the parent of North and West, so it alone is topmost. The count is Company plus
    // its three towns, 4, and the two chosen towns are not counted twice.
    EXPECT_EQ(topMostMembers(chosen), std::vector<Member*>{named(*cube, "Company")});
    EXPECT_EQ(countWithDescendants(chosen), 4);
    EXPECT_EQ(countWithDescendants({named(*cube, "North"), named(*cube, "West")}), 2);

    removeMembers(region, {named(*cube, "North"), named(*cube, "West")});
    EXPECT_EQ(outline(region), "Company (South East)");
    // South East is not named but goes along with its parent, which leaves the dimension empty.
    removeMembers(region, {named(*cube, "Company")});
    EXPECT_EQ(outline(region), "");
    EXPECT_EQ(region.totalMemberCount(), 0);
    EXPECT_TRUE(cube->changed());
}

TEST(MemberEdits, ShiftingMovesAmongSiblingsAndStopsAtTheEnds)
{
    const auto cube = reportCube();
    Dimension& measures = *cube->measuresDimension();
    // The offset counts places among the siblings. Costs moves from second to first; a further
    // step up, or one down for the last member, returns false and changes nothing.
    EXPECT_TRUE(shiftAmongSiblings(*named(*cube, "Costs"), -1));
    EXPECT_EQ(outline(measures), "Costs, Sales, Profit");
    EXPECT_FALSE(shiftAmongSiblings(*named(*cube, "Costs"), -1));
    EXPECT_FALSE(shiftAmongSiblings(*named(*cube, "Profit"), +1));
    EXPECT_EQ(outline(measures), "Costs, Sales, Profit");

    EXPECT_TRUE(shiftAmongSiblings(*named(*cube, "North"), +2));
    EXPECT_EQ(outline(*cube->dimensionByName("Region")), "Company (South East, West, North)");
    // Positions count from 1: North went from the first to the third of three places.
    EXPECT_EQ(siblingPosition(*named(*cube, "North")), 3);
    EXPECT_EQ(siblingCount(*named(*cube, "North")), 3);
}

TEST(MemberEdits, NestingAndUnnestingPlacesMembersAndTheirDescendants)
{
    // Builds an edit for the table from names alone, which are resolved when the case runs. A null
    // `parent` means the first level, a null `before` the last place. The inner lambda captures by
    // copy because it outlives this call.
    const auto moveTo = [](const char* parent, std::vector<const char*> names, const char* before = nullptr) {
        return [=](Cube& c, Dimension& d) {
            std::vector<Member*> members;
            for (const char* name : names)
                members.push_back(named(c, name));
            return moveMembers(d, members, parent ? named(c, parent) : nullptr,
                               before ? named(c, before) : nullptr);
        };
    };
    // Chains two edits on the same cube: the first sets the scene and must succeed, and the result
    // of the second is what the case judges.
    const auto thenMove = [](auto first, auto second) {
        return [=](Cube& c, Dimension& d) {
            EXPECT_TRUE(first(c, d).done());
            return second(c, d);
        };
    };
    const auto q1WithMonths = moveTo("Q1", {"Jan-26", "Feb-26", "Mar-26"});
    // Members land in the order given, whatever their order was before. One whose parent moves too
    // is not moved separately: given Feb-26 and Q1, Feb-26 stays inside Q1. If the member to go
    // before is itself moving, the next one that stays takes its place: with FY 2026, Q1, Q2 and
    // Apr-26 on the first level, moving Jan-26 and Q2 before Q2 puts both before Apr-26.
    run({
        {"two months onto a quarter", "Periods", moveTo("Q1", {"Jan-26", "Feb-26"}),
         "FY 2026, Q1 (Jan-26, Feb-26), Q2, Mar-26, Apr-26"},
        {"in the order given, before a child", "Periods",
         thenMove(moveTo("Q1", {"Jan-26"}), moveTo("Q1", {"Mar-26", "Feb-26"}, "Jan-26")),
         "FY 2026, Q1 (Mar-26, Feb-26, Jan-26), Q2, Apr-26"},
        {"a quarter with its months under the year", "Periods",
         thenMove(q1WithMonths, moveTo("FY 2026", {"Q1"})),
         "FY 2026 (Q1 (Jan-26, Feb-26, Mar-26)), Q2, Apr-26"},
        {"a parent and its child together: the child stays with its parent", "Periods",
         thenMove(q1WithMonths, moveTo("FY 2026", {"Feb-26", "Q1"})),
         "FY 2026 (Q1 (Jan-26, Feb-26, Mar-26)), Q2, Apr-26"},
        {"back out to the first level, last", "Periods", thenMove(q1WithMonths, moveTo(nullptr, {"Feb-26"})),
         "FY 2026, Q1 (Jan-26, Mar-26), Q2, Apr-26, Feb-26"},
        {"back out before a member that moves too: before the next one", "Periods",
         thenMove(q1WithMonths, moveTo(nullptr, {"Jan-26", "Q2"}, "Q2")),
         "FY 2026, Q1 (Feb-26, Mar-26), Jan-26, Q2, Apr-26"},
        {"out of its parent, to just after it", "Periods",
         thenMove(q1WithMonths, [](Cube& c, Dimension& d) { return moveOut(d, *named(c, "Feb-26")); }),
         "FY 2026, Q1 (Jan-26, Mar-26), Feb-26, Q2, Apr-26"},
        {"measures reorder on their level", "Measures", moveTo(nullptr, {"Profit"}, "Sales"),
         "Profit, Sales, Costs"},
    });
}

TEST(MemberEdits, RefusesMovesThatWouldMakeACycleNestAMeasureOrCrossDimensions)
{
    // Puts Jan-26 under Q1, so that moving Q1 under Jan-26 would close a cycle.
    const auto q1WithJanuary = [](Cube& c) {
        moveMembers(*c.timeDimension(), {named(c, "Jan-26")}, named(c, "Q1"));
    };
    run({
        {"onto itself", "Periods",
         [](Cube& c, Dimension& d) {
             // Q2 alone could go under Q1, but one impossible member refuses the whole move, so Q2
             // stays where it was.
             return moveMembers(d, {named(c, "Q2"), named(c, "Q1")}, named(c, "Q1"));
         },
         "", "Q1 cannot be placed under itself."},
        {"below itself", "Periods",
         [](Cube& c, Dimension& d) { return moveMembers(d, {named(c, "Q1")}, named(c, "Jan-26")); }, "",
         "Q1 cannot be placed under Jan-26, which lies below it.", q1WithJanuary},
        {"a measure onto a measure", "Measures",
         [](Cube& c, Dimension& d) { return moveMembers(d, {named(c, "Sales")}, named(c, "Costs")); }, "",
         "Measures are not nested: the members of Measures stay on one level."},
        {"a member of another dimension", "Periods",
         [](Cube& c, Dimension& d) { return moveMembers(d, {named(c, "North")}, named(c, "Q1")); }, "",
         "North belongs to the dimension Region."},
        {"onto a member of another dimension", "Periods",
         [](Cube& c, Dimension& d) { return moveMembers(d, {named(c, "Q1")}, named(c, "North")); }, "",
         "North belongs to the dimension Region."},
        {"out of the first level", "Periods",
         [](Cube& c, Dimension& d) { return moveOut(d, *named(c, "Q1")); }, "",
         "lies on the first level already"},
    });
}

} // namespace
} // namespace quorlin
