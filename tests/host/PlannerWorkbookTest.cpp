/*
 * Opens the planner workbook from the installed folder and checks its layout: six sheets in a
 * fixed order with the first one active, and on the other five bold headings in row 4 with an
 * example under them. It reads the installed file itself, so the workbook must be in place before
 * the test runs.
 */
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "support/Printers.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// The planner as the build installs it, where the mode page looks for it.
const QString installedPlanner = QStringLiteral(INSTALLED_FOLDER "/System/ffcp.oqx");

TEST(PlannerWorkbookTest, TheInstalledPlannerOpensWithOneListASheetUnderBoldHeadings)
{
    Application spreadsheet;
    Workbook* planner = spreadsheet.open(installedPlanner);
    // The rest of the test goes through this pointer, so a failed open ends it here.
    ASSERT_TRUE(planner);
    EXPECT_TRUE(planner->data().warnings.empty());
    QStringList names;
    for (const Worksheet* sheet : planner->worksheets())
        names << sheet->name();
    EXPECT_EQ(names,
              QStringList({"Start Here", "Measures", "Periods", "Categories", "Sheets", "Calculations"}));
    EXPECT_EQ(spreadsheet.activeSheet()->name(), "Start Here");
    EXPECT_EQ(planner->sheet("Start Here")->text({1, 1}), "Cube Planner");

    const std::pair<const char*, QStringList> headings[] = {
        {"Measures",
         {"Measure", "What it counts", "Unit or format", "Typed or calculated", "Where it is in the report"}},
        {"Periods", {"Level (top first)", "Members", "Collective name", "Notes"}},
        {"Categories", {"Dimension", "Levels (top first)", "Members", "Where the labels are"}},
        {"Sheets", {"Sheet", "What it holds", "Report range", "Load its figures", "Check its calculations"}},
        {"Calculations", {"Calculation", "Kind", "Members it works on", "Formula or rule", "Order"}},
    };
    for (const auto& [name, expected] : headings) {
        SCOPED_TRACE(name);
        const Worksheet* sheet = planner->sheet(name);
        // A missing sheet ends the whole test and not just this pass, so the sheets after it go
        // unchecked.
        ASSERT_TRUE(sheet);
        QStringList found;
        // The expected list sets how many columns are read: five headings mean A4 to E4.
        for (int column = 1; column <= int(expected.size()); ++column) {
            found << sheet->text({4, column});
            EXPECT_TRUE(sheet->style({4, column}).bold);
        }
        EXPECT_EQ(found, expected);
        EXPECT_FALSE(sheet->text({5, 1}).isEmpty()) << "an example under the headings";
    }
}

} // namespace
} // namespace quorlin
