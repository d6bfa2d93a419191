/*
 * Exercises the application, its workbooks, sheets and ranges together: how references resolve,
 * which events a selection raises, how ranges combine, and what remains after a workbook closes.
 * Each test creates its own Application and fills it with the workbook data that report() builds.
 * No event loop runs here, so the tests about closing send the deferred deletions themselves,
 * which lets them look at a closed workbook both before and after it is deleted.
 */
#include "platform/sheet/Application.h"

#include "platform/sheet/Palette.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "support/Printers.h"
#include "support/SheetFixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// North with a few figures, "South East", and "It's" (a name that must be quoted), plus two names.
WorkbookData report()
{
    WorkbookData data;
    // The arguments of numberAt are row, column and value. The fourth one, given for B4 only, ties
    // that cell to the first formula of the list set below, so B4 holds 30 and reads as =B2+B3.
    // The cell in row 900000 puts a wide gap into column B.
    data.sheets.push_back(sheetNamed("North", {numberAt(2, 2, 10), numberAt(3, 2, 20), numberAt(4, 2, 30, 1),
                                               numberAt(4, 3, 40), numberAt(900000, 2, 50)}));
    data.sheets[0].formulas = {"B2+B3"};
    data.sheets.push_back(sheetNamed("South East"));
    data.sheets.push_back(sheetNamed("It's"));
    // The number after the name is its scope: -1 for the whole workbook, 0 for the first sheet,
    // North. Rate exists in both scopes, so what it means depends on the sheet that asks.
    data.names.push_back({"Rate", -1, "'South East'!$B$4", false});
    data.names.push_back({"Rate", 0, "North!$C$4", false});
    data.names.push_back({"Labels", -1, "$A$5:$A$17", false});
    return data;
}

TEST(Application, ResolvesAddressesSheetsAndNamesAsTheSpreadsheetDoes)
{
    Application application;
    EXPECT_TRUE(application.range("A1").isNull()) << "no workbook is open";
    Workbook* workbook = application.add(report());
    // Sheet names are found without regard to case.
    Worksheet* north = workbook->sheet("north");
    Worksheet* southEast = workbook->sheet("South East");
    ASSERT_TRUE(north && southEast);
    EXPECT_EQ(application.activeSheet(), north);

    struct Case {
        QString reference;
        Worksheet* sheet;
        QString address;
    };
    // References without a sheet resolve on the active sheet, North, and a prefix leads to another
    // sheet without activating it. Rate gives $C$4 because North's own name goes before the
    // workbook's.
    const std::vector<Case> cases{
        {"b4", north, "$B$4"},
        {"$B$4:$R$4,A5:A17", north, "$B$4:$R$4,$A$5:$A$17"},
        {"'South East'!$B$4", southEast, "$B$4"},
        {"'It''s'!A1", workbook->sheet("It's"), "$A$1"},
        {"North!C:C", north, "$C:$C"},
        {"Rate", north, "$C$4"},
        {"Labels", north, "$A$5:$A$17"},
    };
    for (const Case& c : cases) {
        const Range range = application.range(c.reference);
        EXPECT_EQ(range.worksheet(), c.sheet) << c.reference.toStdString();
        EXPECT_EQ(range.address(), c.address) << c.reference.toStdString();
    }
    EXPECT_EQ(southEast->range("Rate").worksheet(), southEast)
        << "the workbook's name, seen from another sheet";
    // Each of these gives a null range: among them a trailing comma, an unclosed quote, an unknown
    // sheet or name, and areas that lie on two sheets.
    for (const char* wrong :
         {"", "B", "A1,", "Nowhere!A1", "'South East!A1", "North!A1,'South East'!A1", "Cost"})
        EXPECT_TRUE(application.range(wrong).isNull()) << wrong;
}

TEST(Application, SelectingRaisesBothEventsOnceAndSwitchingSheetsNone)
{
    Application application;
    Workbook* workbook = application.add(report());
    Worksheet* north = workbook->sheet("North");
    QSignalSpy sheetEvents(north, &Worksheet::selectionChange);
    std::vector<std::pair<Worksheet*, QString>> applicationEvents;
    QObject::connect(&application, &Application::sheetSelectionChange,
                     [&](Worksheet* sheet, const Range& target) {
                         applicationEvents.emplace_back(sheet, target.address());
                     });
    QSignalSpy activations(&application, &Application::activeSheetChanged);

    // Two areas selected in one call count as one selection, so each of the two signals is raised
    // once, with the whole address.
    application.range("B2:B3,C4").select();
    ASSERT_EQ(sheetEvents.size(), 1);
    ASSERT_EQ(applicationEvents.size(), 1);
    EXPECT_EQ(applicationEvents[0], std::make_pair(north, QString("$B$2:$B$3,$C$4")));
    EXPECT_EQ(application.selection().address(), "$B$2:$B$3,$C$4");
    // The active cell is the top left cell of the first area.
    EXPECT_EQ(application.activeCell().address(), "$B$2");

    // North is active already, so the test leaves it and comes back: two activations, and the
    // count of selection events stays at 1.
    workbook->sheet("South East")->activate();
    north->activate();
    EXPECT_EQ(activations.size(), 2);
    EXPECT_EQ(applicationEvents.size(), 1);
    EXPECT_EQ(application.selection().address(), "$B$2:$B$3,$C$4") << "each sheet keeps its selection";
}

TEST(Application, RangesCostByTheirUsedCells)
{
    Application application;
    application.add(report());
    const Range column = application.range("B:B");
    // count() covers the full column, used or not, while the walk below visits four cells.
    EXPECT_EQ(column.count(), maxRows);

    std::vector<double> seen;
    column.forEachUsedCell([&](const Cell& cell) { seen.push_back(cell.number); });
    EXPECT_EQ(seen, (std::vector<double>{10, 20, 30, 50}));
    EXPECT_EQ(column.formulas().address(), "$B$4");
    // B4 lies inside A1:C4 but holds a formula, so it is no constant. The cells found are listed
    // row by row, and the neighbours B2 and B3 stay separate areas.
    EXPECT_EQ(application.range("A1:C4").constants().address(), "$B$2,$B$3,$C$4");
    EXPECT_TRUE(application.range("D:D").constants().isNull());
    EXPECT_EQ(application.range("B4").formula(), "=B2+B3");
    // A cell without a formula gives its constant as text, with no equals sign.
    EXPECT_EQ(application.range("B3").formula(), "20");
}

TEST(Application, UnionKeepsTheOrderOfItsAreasAndIntersectFindsTheCommonCells)
{
    Application application;
    application.add(report());
    const Range labels = unite(application.range("B4:R4"), application.range("A5:A17"));
    EXPECT_EQ(labels.address(), "$B$4:$R$4,$A$5:$A$17");
    // B to R are 17 columns and rows 5 to 17 are 13 rows; the two areas share no cell.
    EXPECT_EQ(labels.count(), 17 + 13);
    // Each area is cut on its own and keeps its place: B4:R4 shrinks to B4:C4, and A5:A17 to
    // A5:A10.
    EXPECT_EQ(intersect(labels, application.range("A1:C10")).address(), "$B$4:$C$4,$A$5:$A$10");
    EXPECT_TRUE(intersect(labels, application.range("Z1")).isNull());
    // One range cannot span two sheets, so this union is null.
    EXPECT_TRUE(unite(labels, application.range("'South East'!A1")).isNull());
    EXPECT_EQ(labels.entireColumn().address(), "$B:$R,$A:$A");
}

TEST(Application, MarksACopyOfASheetInANewWorkbookAndLeavesTheReportAlone)
{
    Application application;
    // The local variable hides the function of the same name, even in its own initializer, so the
    // call has to be qualified.
    Workbook* report = application.add(::quorlin::report());
    Worksheet* copy = report->sheet("North")->copyToNewWorkbook();
    ASSERT_NE(copy->workbook(), report);
    EXPECT_EQ(application.activeWorkbook(), copy->workbook());
    EXPECT_EQ(copy->workbook()->sheets().size(), 1u);
    copy->setName("DataValidationSheet");

    const Range cell = copy->cells(2, 2);
    cell.setInteriorColorIndex(43);
    cell.addComment("Data Value Correct\nCube Value = '10'", false, 300);
    // G7 has no entry in the data that report() builds, unlike B2 above.
    copy->cells(7, 7).setInteriorColorIndex(3);
    EXPECT_EQ(cell.interiorColorIndex(), 43);
    EXPECT_EQ(copy->cells(7, 7).interiorColorIndex(), 3) << "an empty cell takes a fill too";
    ASSERT_TRUE(cell.comment());
    EXPECT_EQ(cell.comment()->width, 300);
    EXPECT_EQ(cell.value().number, 10) << "the value stays";

    const Range original = report->sheet("North")->cells(2, 2);
    EXPECT_EQ(original.interiorColorIndex(), colorIndexNone);
    EXPECT_FALSE(original.comment());
}

TEST(Application, ClosingAWorkbookLeavesNoRangeDanglingAndActivatesAnother)
{
    Application application;
    Workbook* first = application.add(report());
    Workbook* second = application.add(report());
    const Range onSecond = second->sheet("North")->cells(2, 2);
    EXPECT_EQ(application.activeWorkbook(), second);

    second->close();
    EXPECT_EQ(application.activeWorkbook(), first);
    // The first pass looks at the range while the closed workbook still exists, the second after
    // its deletion. The range has to be null in both, so it may depend neither on the deletion
    // having happened nor on the sheet still being there.
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "lingering");
        if (deleted)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(onSecond.isNull());
        EXPECT_EQ(onSecond.text(), "");
    }

    // No other workbook is left to take over, so there is no active sheet and the selection is a
    // null range.
    first->close();
    EXPECT_EQ(application.activeSheet(), nullptr);
    EXPECT_TRUE(application.selection().isNull());
}

TEST(Application, AClosedWorkbookThatLingersIsNeverActiveAgainNorRaisesSelections)
{
    // Events that run before it is deleted, a run's cleanup among them, still reach it.
    Application application;
    Workbook* first = application.add(report());
    Workbook* second = application.add(report());
    Worksheet* closedSheet = second->sheet("North");
    // Starts as true, so the check below also fails if the signal never arrives.
    bool openWhileClosing = true;
    QObject::connect(&application, &Application::workbookClosing,
                     [&](Workbook* closing) { openWhileClosing = closing->isOpen(); });
    QSignalSpy selections(&application, &Application::sheetSelectionChange);

    second->close();
    EXPECT_FALSE(openWhileClosing);
    EXPECT_FALSE(closedSheet->isOpen());
    EXPECT_TRUE(first->sheet("North")->isOpen());
    // Activating the closed workbook or its sheet has no effect: the first workbook stays active.
    second->activate();
    closedSheet->activate();
    EXPECT_EQ(application.activeWorkbook(), first);
    closedSheet->cells(2, 2).select();
    EXPECT_EQ(selections.count(), 0);

    // This deletes the closed workbook, so closedSheet must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(application.activeSheet(), first->sheet("North"));
    EXPECT_EQ(application.workbooks().size(), 1u);
}

} // namespace
} // namespace quorlin
