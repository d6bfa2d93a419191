/*
 * Drives the workbook window over an application that has the report open, and checks that its
 * tabs, grid, chart page, formula bar, title and menu follow the active workbook and sheet.
 * WindowOnReport builds that setup and offers clicks on tabs and cells. Changes come from both
 * sides, through the window's widgets and through the application's own objects. Messages for the
 * user end up in the scripted prompts, where the tests count and read them.
 */
#include "host/WorkbookWindow.h"

#include "ReportWorkbook.h"
#include "host/FormulaBar.h"
#include "host/SheetGrid.h"
#include "host/SheetTabs.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "support/Examples.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"
#include "support/XlsxFixture.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// The window over an application that has the report open.
struct WindowOnReport {
    // The window is built on application and prompts, so both must be declared before it and
    // outlive it. The report is added before the window exists, so the window has to pick up a
    // workbook that is already open.
    Application application;
    ScriptedPrompts prompts;
    Workbook* report = application.add(reportWorkbook(), "report.xlsx");
    WorkbookWindow window{application, prompts};

    WindowOnReport()
    {
        window.resize(1000, 700);
        window.show();
    }

    QStringList tabNames() const
    {
        QStringList names;
        for (int index = 0; index < window.tabs()->count(); ++index)
            names << window.tabs()->tabText(index);
        return names;
    }
    void clickTab(const QString& name)
    {
        const int index = tabNames().indexOf(name);
        // A failure here leaves clickTab only; the calling test goes on without the click.
        ASSERT_GE(index, 0) << name.toStdString();
        QTest::mouseClick(window.tabs(), Qt::LeftButton, {}, window.tabs()->tabRect(index).center());
    }
    void clickCell(CellAddress cell)
    {
        SheetGrid* grid = window.grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->view().screenRect(CellRect::of(cell)).center());
    }
    QWidget* currentPage() const
    {
        // Reaches the stack through the chart page, so this holds only while that page's parent is
        // the QStackedWidget. The cast does not check it.
        return static_cast<QStackedWidget*>(window.chartPage()->parentWidget())->currentWidget();
    }
};

TEST(WorkbookWindow, ShowsTabsForVisibleSheetsAndAPageForACharts)
{
    WindowOnReport window;
    EXPECT_EQ(window.tabNames(), (QStringList{"North", "Trend", "South"})) << "Workings is hidden";
    EXPECT_EQ(window.window.windowTitle(), "report.xlsx - Quorlin Cube Wizard");

    window.clickTab("Trend");
    EXPECT_EQ(window.application.activeSheet()->name(), "Trend");
    EXPECT_EQ(window.currentPage(), window.window.chartPage());
    EXPECT_EQ(static_cast<QLabel*>(window.window.chartPage())->text(), "This sheet holds a chart.");

    window.report->sheet("South")->activate();
    EXPECT_EQ(window.currentPage(), window.window.grid()) << "the window follows the active sheet";
    // The index counts tabs and not sheets: North, Trend, South, with Workings left out.
    EXPECT_EQ(window.window.tabs()->currentIndex(), 2);
}

TEST(WorkbookWindow, SwitchingSheetsRaisesNoSelectionEvent)
{
    WindowOnReport window;
    // Comes before the spies are set up, so the click's own selection event is not counted.
    window.clickCell({3, 3});
    QSignalSpy events(&window.application, &Application::sheetSelectionChange);
    QSignalSpy switches(&window.application, &Application::activeSheetChanged);

    window.clickTab("South");
    EXPECT_EQ(window.window.grid()->shownActiveCell(), (CellAddress{5, 3}))
        << "where the file left the cursor";
    EXPECT_EQ(window.window.formulaBar()->address(), "C5");
    window.clickTab("North");
    // Each sheet keeps its own active cell, so North is back at the C3 clicked at the start.
    EXPECT_EQ(window.window.grid()->shownActiveCell(), (CellAddress{3, 3}));

    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(switches.count(), 2);
}

TEST(WorkbookWindow, TheBarShowsTheSelectionsAddressAndTheActiveCellsContent)
{
    WindowOnReport window;
    const FormulaBar* bar = window.window.formulaBar();
    struct Case {
        CellAddress click;
        QString address;
        QString content;
    };
    // B5 shows its formula in place of its figure, and a click on C8 answers as B8, the first cell
    // of the merged area. I9 has no cell in the data and gives an empty text.
    const std::vector<Case> cases{
        {{5, 2}, "B5", "=B2+B3"}, {{2, 3}, "C2", "23"}, {{3, 1}, "A3", "Costs"},
        {{8, 3}, "B8", "Merged"}, {{9, 9}, "I9", ""},
    };
    for (const Case& c : cases) {
        window.clickCell(c.click);
        EXPECT_EQ(bar->address(), c.address);
        EXPECT_EQ(bar->content(), c.content);
    }
    window.report->sheet("North")->range("B2:C3,F1").select();
    EXPECT_EQ(bar->address(), "B2:C3,F1");
    // With several cells selected, the content is that of the active cell, B2, whose figure is 2 *
    // 10 + 2.
    EXPECT_EQ(bar->content(), "22");
}

TEST(WorkbookWindow, KeepsWhatWasOpenWhenAFileCannotBeOpened)
{
    WindowOnReport window;
    window.clickCell({3, 3});
    QTemporaryDir folder;
    const QString broken = folder.filePath("broken.xlsx");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is no workbook.");
    // Closing writes the text out before openFile reads it.
    file.close();

    for (const QString& path : {broken, folder.filePath("missing.xlsx")}) {
        EXPECT_FALSE(window.window.openFile(path));
        // Each failure must bring exactly one message. This also relies on takeTexts emptying the
        // list, or the second path would find two.
        ASSERT_EQ(window.prompts.messages.size(), 1u) << path.toStdString();
        EXPECT_EQ(window.prompts.messages.front().kind, Message::Kind::Error);
        EXPECT_FALSE(window.prompts.takeTexts().front().isEmpty());
    }
    EXPECT_EQ(window.application.workbooks().size(), 1u);
    EXPECT_EQ(window.application.activeSheet(), window.report->sheet("North"));
    EXPECT_EQ(window.window.grid()->sheet(), window.report->sheet("North"));
    EXPECT_EQ(window.window.grid()->shownActiveCell(), (CellAddress{3, 3}));
    EXPECT_EQ(window.window.windowTitle(), "report.xlsx - Quorlin Cube Wizard");
}

TEST(WorkbookWindow, OpensAWorkbookWithoutStoredResultsAndSaysWhy)
{
    WindowOnReport window;
    QTemporaryDir folder;
    const QString unsaved = folder.filePath("unsaved.xlsx");
    Book book;
    // B1 has a formula but no v element, so the file stores no result for it, while A1 has its
    // value.
    book.sheets = {sheetData(R"(<row r="1"><c r="A1"><v>2</v></c><c r="B1"><f>A1*2</f></c></row>)")};
    writeZip(unsaved, book.members());

    EXPECT_TRUE(window.window.openFile(unsaved));
    ASSERT_EQ(window.prompts.messages.size(), 1u);
    // The workbook does open, so openFile returns true and the message is Information, unlike the
    // Error for a file that cannot be read.
    EXPECT_EQ(window.prompts.messages.front().kind, Message::Kind::Information);
    EXPECT_TRUE(window.prompts.takeTexts().front().contains("save it once"));
    EXPECT_EQ(window.application.activeWorkbook()->name(), "unsaved.xlsx");
}

TEST(WorkbookWindow, OpensSeveralWorkbooksAndSwitchesBetweenThemInTheWindowMenu)
{
    WindowOnReport window;
    ASSERT_TRUE(window.window.openFile(examplePath("regional-pl.xlsx")));
    EXPECT_EQ(window.tabNames(), (QStringList{"North", "South East", "West", "Company", "Assumptions"}));
    EXPECT_EQ(window.window.windowTitle(), "regional-pl.xlsx - Quorlin Cube Wizard");

    QMenu* menu = window.window.windowMenu();
    // Stands in for the user opening the menu, so the entries can be read without a popup on
    // screen.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    // Entries follow the order in which the workbooks were opened: 0 is the report and 1 the file
    // just opened, which is active and so has the check mark.
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    menu->actions()[0]->trigger();
    EXPECT_EQ(window.application.activeWorkbook(), window.report);
    EXPECT_EQ(window.window.windowTitle(), "report.xlsx - Quorlin Cube Wizard");

    // Closing the active workbook shows the one left.
    window.report->close();
    EXPECT_EQ(window.window.windowTitle(), "regional-pl.xlsx - Quorlin Cube Wizard");
    EXPECT_EQ(window.window.grid()->sheet(), window.application.activeSheet());
    window.application.activeWorkbook()->close();
    // With the last workbook closed, the grid must let go of its sheet and not keep a pointer to
    // it.
    EXPECT_EQ(window.window.grid()->sheet(), nullptr);
    EXPECT_EQ(window.window.tabs()->count(), 0);
}

TEST(WorkbookWindow, StopsPaintingAndShowsTheWaitCursorWhenTheApplicationSaysSo)
{
    WindowOnReport window;
    // Each state is set and then taken back, since the window must follow in both directions.
    window.application.setScreenUpdating(false);
    EXPECT_FALSE(window.window.grid()->updatesEnabled());
    window.application.setScreenUpdating(true);
    EXPECT_TRUE(window.window.grid()->updatesEnabled());

    window.application.setCursor(Application::Cursor::Wait);
    EXPECT_EQ(window.window.cursor().shape(), Qt::WaitCursor);
    window.application.setCursor(Application::Cursor::Default);
    EXPECT_EQ(window.window.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace quorlin
