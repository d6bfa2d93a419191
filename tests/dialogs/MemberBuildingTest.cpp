/*
 * Runs buildMembers() on a small workbook of labels and compares the members, messages and level
 * it leaves behind. Chosen sheets, ranges and the sheet-name flag are set on a dimension first;
 * the build then finds the spreadsheet through the shared state, reads the displayed labels and
 * fills the dimension's first hierarchy. Most situations are rows of one table, each run on a
 * fresh cube, while a refusal without a range and a whole-column range have tests of their own.
 */
#include "dialogs/MemberBuilding.h"

#include "LabelWorkbook.h"
#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// North: labels down column A (with blanks, an empty text, a name that Product holds, a repeat in other
/// letter case and a date) and across row 1; South: three more down column A.
WorkbookData northAndSouth()
{
    // A7 holds a number whose text exists only as displayed, Jan-26. The label in row 1,000,000
    // lies far below the others, so a whole-column range has to reach it across a long empty
    // stretch.
    return labelWorkbook({
        {"North",
         {{"A1", "Sales"},
          {"B1", "Costs"},
          {"C1", "Profit"},
          {"A2", " East "},
          {"A3", "   "},
          {"A4", ""},
          {"A5", "Widgets"},
          {"A6", "east"},
          {"A7", {}, 46023},
          {"A1000000", "Far"}}},
        {"South", {{"A2", "West"}, {"A3", "East"}, {"A4", "Central"}}},
    });
}

class MemberBuildingTest : public testing::Test {
protected:
    MemberBuildingTest()
    {
        state.excelApp = &application;
        state.theCube = captureCube();
        workbook = application.add(northAndSouth());
        // Another sheet than the first chosen one is active, so the building must bring it back.
        workbook->sheet("South")->activate();
    }

    // Looks the name up in the current cube at each call. The table test replaces the cube for
    // every case, and a reference taken before that would dangle.
    Dimension& dimension(const QString& name) { return *state.theCube->dimensionByName(name); }

    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext context{state, prompts};
    Application application;
    Workbook* workbook = nullptr;
};

TEST_F(MemberBuildingTest, MakesMembersFromTheDisplayedLabels)
{
    struct Case {
        const char* what;
        QString dimension;
        QStringList sheets;
        std::vector<DataRange> ranges;
        QStringList existing;
        MemberList list;
        QStringList members;
        QStringList messages;
        // Left empty, the order numbers are not compared.
        std::vector<int> orderNumbers = {};
        bool sheetNames = false;
    };
    const QString widgetsUsed = "Name Widgets already used in Product";
    // In the first case " East " is trimmed to East, A3 and A4 give nothing, Widgets is refused
    // and "east" counts as a repeat of East; in the third, "east" comes without an earlier East
    // and keeps its spelling. In the numbering case both sheets are read at $A$1:$A$5: North gives
    // Sales 1 and East 2, then South starts again with West 1, passes over the repeated East
    // without using a number, and gives Central 2.
    const std::vector<Case> cases{
        {"trimmed labels; empty cells, cells of blanks and repeats skipped; a used name refused",
         "Region",
         {"North"},
         {{"North", "$A$2:$A$6"}},
         {},
         MemberList::New,
         {"East|East"},
         {widgetsUsed}},
        {"the displayed text of a date",
         "Periods",
         {"North"},
         {{"North", "$A$7"}},
         {},
         MemberList::New,
         {"Jan-26|Jan-26"},
         {}},
        {"areas in order, a row left to right",
         "Region",
         {"North"},
         {{"North", "$B$1:$C$1,$A$6"}},
         {},
         MemberList::New,
         {"Costs|Costs", "Profit|Profit", "east|east"},
         {}},
        {"a sheet without a range of its own reads the first one recorded; a label met again is skipped",
         "Region",
         {"North", "South"},
         {{"North", "$A$2:$A$5"}},
         {},
         MemberList::New,
         {"East|East", "West|West", "Central|Central"},
         {widgetsUsed}},
        {"running numbers per sheet; a refused name uses one up, a skipped one does not",
         "Measures",
         {"North", "South"},
         {{"North", "$A$1:$A$5"}},
         {},
         MemberList::New,
         {"Sales|Sales", "East|East", "West|West", "Central|Central"},
         {widgetsUsed},
         {1, 2, 1, 2}},
        {"add to list keeps the members",
         "Region",
         {"South"},
         {{"South", "$A$2:$A$4"}},
         {"Old", "West"},
         MemberList::Add,
         {"Old|Old", "West|West", "East|East", "Central|Central"},
         {}},
        {"new list replaces them",
         "Region",
         {"South"},
         {{"South", "$A$2:$A$4"}},
         {"Old", "West"},
         MemberList::New,
         {"West|West", "East|East", "Central|Central"},
         {}},
        {"sheet names as members",
         "Region",
         {"North", "South"},
         {},
         {},
         MemberList::New,
         {"North|North", "South|South"},
         {},
         {},
         true},
        {"a dimension without chosen sheets reads where its range was recorded",
         "Region",
         {},
         {{"South", "$A$4"}},
         {},
         MemberList::New,
         {"Central|Central"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new cube keeps ranges, flags and members of one case out of the next.
        state.theCube = captureCube();
        Dimension& dim = dimension(c.dimension);
        dim.setSheets(c.sheets);
        dim.setUseSheetNames(c.sheetNames);
        for (const DataRange& range : c.ranges)
            dim.setSheetRange(range);
        // Region starts without a level, and members can only be added to one, so it has to exist
        // before the loop below.
        if (!c.existing.isEmpty())
            dim.hierarchy(1)->addLevel(std::make_unique<Level>("All " + c.dimension));
        for (const QString& name : c.existing)
            dim.hierarchy(1)->level(1)->addMember(std::make_unique<Member>(name, name));

        EXPECT_EQ(buildMembers(state, dim, c.list, prompts), BuildOutcome::Built);

        EXPECT_EQ(membersOf(dim), c.members);
        EXPECT_EQ(prompts.takeTexts(), c.messages);
        EXPECT_EQ(application.activeSheet()->name(), "South");
        const Hierarchy& hierarchy = *dim.hierarchy(1);
        // There is one level whether it existed before or the build made it: Measures keeps the
        // level it starts with, the others have "All " and their name. Stopping here also protects
        // the access to level 1.
        ASSERT_EQ(hierarchy.levelCount(), 1);
        EXPECT_EQ(hierarchy.level(1)->name(), c.dimension == "Measures" ? "Measures" : "All " + c.dimension);
        std::vector<int> numbers;
        for (int i = 1; i <= hierarchy.memberCount(); ++i) {
            // When adding, members that were there before are not new and are left out of the
            // check. With a new list, West is made afresh although it is among the existing names,
            // so the name alone does not decide.
            if (c.existing.contains(hierarchy.member(i)->name()) && c.list == MemberList::Add)
                continue;
            EXPECT_TRUE(hierarchy.member(i)->isNew());
            numbers.push_back(hierarchy.member(i)->orderNumber());
        }
        if (!c.orderNumbers.empty()) {
            EXPECT_EQ(numbers, c.orderNumbers);
        }
    }
}

TEST_F(MemberBuildingTest, ANewListWithoutARangeRefusesBeforeDeletingAnything)
{
    Dimension& region = dimension("Region");
    region.setSheets({"North"});
    region.hierarchy(1)->addLevel(std::make_unique<Level>("All Region"));
    region.hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Old", "Old"));

    // Region has a chosen sheet but neither a recorded range nor the sheet-name flag, so there is
    // nothing to take labels from.
    EXPECT_EQ(buildMembers(state, region, MemberList::New, prompts), BuildOutcome::NoRange);

    EXPECT_EQ(prompts.takeTexts(), QStringList{noRangeMessage});
    EXPECT_EQ(membersOf(region), QStringList{"Old|Old"});
    EXPECT_EQ(application.activeSheet()->name(), "South") << "no sheet was activated";
}

TEST_F(MemberBuildingTest, AWholeColumnGivesItsLabelsAlone)
{
    Dimension& region = dimension("Region");
    region.setSheets({"North"});
    // The blanks, the refused Widgets and the repeated "east" drop out, which leaves four members
    // between row 1 and row 1,000,000.
    region.setSheetRange({"North", "$A:$A"});

    buildMembers(state, region, MemberList::New, prompts);

    EXPECT_EQ(membersOf(region), (QStringList{"Sales|Sales", "East|East", "Jan-26|Jan-26", "Far|Far"}));
}

} // namespace
} // namespace quorlin
