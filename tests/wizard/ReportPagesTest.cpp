/*
 * Checks the report pages, 6 for data, 7 for rules and 8 for saving, together with the cube builds
 * and checks they start, over one workbook and one cube that the fixture prepares. A test first
 * adapts salesCube or the workbook, then calls showPage, which moves the cube into state.theCube;
 * later changes go through the state. The cube holds report ranges per sheet, which the pages fill
 * in, show and build from. Verification compares a sheet with a cube built from it, marks the
 * sheet in the list and may open a dialog over a copy of the report.
 */
#include "TextWorkbook.h"
#include "WizardFixture.h"
#include "build/FrmDataVerification.h"
#include "foundation/CubeFiles.h"
#include "foundation/FlagScope.h"
#include "platform/cube/CalculatedCell.h"
#include "platform/cube/Cube.h"
#include "platform/cube/CubeStore.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "rules/FrmCalcValidation.h"
#include "support/CalculationFixture.h"
#include "support/CubeFixture.h"
#include "support/SheetFixture.h"
#include "wizard/pages/DataPage.h"
#include "wizard/pages/ReportRangePanel.h"
#include "wizard/pages/RulesPage.h"
#include "wizard/pages/SavePage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <SQLiteCpp/SQLiteCpp.h>

namespace quorlin {
namespace {

/// Pages 6 to 8 over a workbook of the sheets Hidden (hidden), North, Chart (a chart sheet) and South, North
/// and South with measures down A2:A3 and periods across B1:C1 (South with figures between them, and one in
/// D2 under no period), and a cube
/// whose measures were captured on South.
class ReportPagesTest : public WizardFixture {
protected:
    // Runs before the wizard exists, so the report is already open when the wizard starts.
    ReportPagesTest()
    {
        const TextSheet report{"", {{"B1", "Jan"}, {"C1", "Feb"}, {"A2", "Sales"}, {"A3", "Costs"}}};
        WorkbookData data =
            textWorkbook({{"Hidden", {}}, {"North", report.cells}, {"Chart", {}}, {"South", report.cells}});
        data.sheets[0].visibility = SheetVisibility::Hidden;
        data.sheets[2].kind = SheetKind::Chart;
        // This reference points into data and must not be used after data is moved into the
        // spreadsheet below.
        std::vector<Cell>& south = data.sheets[3].cells;
        // numberAt takes row, column and value: (2, 2, 10) is Sales in Jan at B2, and (2, 4, 7) is
        // the stray figure in D2.
        for (const Cell& figure : {numberAt(2, 2, 10), numberAt(2, 3, 20), numberAt(3, 2, 4),
                                   numberAt(3, 3, 5), numberAt(2, 4, 7)})
            south.push_back(figure);
        // The figures were appended behind the labels, so the cells are put back into the order of
        // their positions before the workbook takes them.
        sortByPosition(south);
        workbook = spreadsheet.add(std::move(data), "Report.xlsx");

        salesCube = southSalesCube();
    }

    // The order matters: the wizard comes with a cube of its own, which is replaced once it has
    // started, and the page reads the cube on entry. Afterwards salesCube is null, so this can be
    // called once per test and changes to salesCube must come first.
    HVVantricCtrl& showPage(int page)
    {
        HVVantricCtrl& wizard = startWizard();
        state.theCube = std::move(salesCube);
        wizard.setCurrentStep(page);
        return wizard;
    }

    // Top-level texts of the first column, in list order; result symbols are not part of them.
    static QStringList entries(const QTreeWidget& list)
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(0);
        return texts;
    }

    // Walks the rows and tests each, since QListWidget::selectedItems promises no particular
    // order.
    static QStringList selected(const QListWidget& list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->isSelected())
                texts << list.item(i)->text();
        return texts;
    }

    Workbook* workbook = nullptr;
    // Owned by the fixture until showPage hands it to the state.
    std::unique_ptr<Cube> salesCube;
};

TEST_F(ReportPagesTest, TheDataPageOpensOnTheSheetOfTheFirstMemberRangeWithItsDefaultReportRange)
{
    HVVantricCtrl& wizard = showPage(6);
    ReportRangePanel& panel = *wizard.dataPage().panel;
    // The hidden sheet is left out, while the chart sheet is listed on this page.
    EXPECT_EQ(entries(*panel.sheetList), QStringList({"North", "Chart", "South"}));
    EXPECT_EQ(panel.pickedSheet(), "South");
    EXPECT_EQ(panel.symbolAt(0), ResultSymbol::notChecked);
    EXPECT_EQ(workbook->activeSheet()->name(), "South");
    // The default range spans the labels: periods reach column C and measures row 3, which gives
    // A1:C3. The 7 in D2 has no period above it and stays outside.
    EXPECT_EQ(panel.rangeBox->text(), "$A$1:$C$3");
    // Opening the page already records the default in the cube, without any input by the user.
    EXPECT_EQ(state.theCube->reportRange("South"), (DataRange{"South", "$A$1:$C$3"}));
    EXPECT_EQ(workbook->activeSheet()->selection().address(), "$A$1:$C$3");
}

TEST_F(ReportPagesTest, TheDataPageOpensOnTheFirstSheetWhenMembersWereTypedAndOnNoneWhenTheirSheetIsGone)
{
    // Without sheet ranges both dimensions look like ones whose members were typed, so the page
    // falls back to the first listed sheet.
    for (Dimension* dimension : {salesCube->dimension(1), salesCube->dimension(2)})
        dimension->removeSheetRange("South");
    HVVantricCtrl& wizard = showPage(6);
    EXPECT_EQ(wizard.dataPage().panel->pickedSheet(), "North");

    // No sheet is called "West". A range that names a missing sheet must leave the list without a
    // pick, row -1, and not fall back to North as above.
    state.theCube->dimension(1)->setSheetRange(DataRange{"West", "$A$2:$A$3"});
    wizard.setCurrentStep(6);
    EXPECT_EQ(wizard.dataPage().panel->pickedRow(), -1);
}

TEST_F(ReportPagesTest, TheReportRangeBoxRecordsWhatIsTypedAndSelectsOnlyAnAddress)
{
    HVVantricCtrl& wizard = showPage(6);
    ReportRangePanel& panel = *wizard.dataPage().panel;
    // Setting the text is enough: the box writes to the cube on each change, with no button or
    // Enter needed.
    panel.rangeBox->setText("$B$2:$C$3");
    EXPECT_EQ(state.theCube->reportRange("South")->address, "$B$2:$C$3");

    panel.rangeBox->setText("profits");
    // Choosing the sheet again reads "profits" back from the cube. It is no address, so nothing
    // can be selected, yet it has to stay in the box and raise no error.
    panel.chooseSheet();
    EXPECT_EQ(state.theCube->reportRange("South")->address, "profits");
    EXPECT_EQ(panel.rangeBox->text(), "profits");
    EXPECT_FALSE(state.errorReported);
    EXPECT_TRUE(control->isVisible());

    // Reset works out the default range again and overwrites the recorded text, in the box and in
    // the cube.
    QTest::mouseClick(panel.resetButton, Qt::LeftButton);
    EXPECT_EQ(panel.rangeBox->text(), "$A$1:$C$3");
    EXPECT_EQ(state.theCube->reportRange("South")->address, "$A$1:$C$3");
}

TEST_F(ReportPagesTest, ASelectedRangeComesBackIntoTheBoxOfThePageShown)
{
    HVVantricCtrl& wizard = showPage(6);
    QSignalSpy minimized(&wizard, &HVVantricCtrl::minimizeForm);
    QSignalSpy restored(&wizard, &HVVantricCtrl::restoreForm);
    QTest::mouseClick(wizard.dataPage().panel->selectButton, Qt::LeftButton);
    ASSERT_TRUE(wizard.dataRangeDialog());
    EXPECT_EQ(minimized.count(), 1);

    // {2, 1} is row 2, column 1, so the cell A2 at the top left of the selected area.
    workbook->sheet("South")->select({*parseRectAddress(u"A2:B3")}, {2, 1});
    wizard.dataRangeDialog()->butOK_Click();
    EXPECT_EQ(wizard.dataPage().panel->rangeBox->text(), "$A$2:$B$3");
    EXPECT_EQ(state.theCube->reportRange("South")->address, "$A$2:$B$3");
    EXPECT_EQ(restored.count(), 1);
    // Lets pending events run first, so that a removal of the dialog left to the event loop has
    // happened before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(wizard.dataRangeDialog());
}

TEST_F(ReportPagesTest, TheRulesPageListsWorksheetsAndSelectsThoseWithAReportRange)
{
    // Recorded before the page is shown, because the preselection is made from the cube's report
    // ranges on entry.
    salesCube->setReportRange(DataRange{"South", "$A$1:$C$3"});
    HVVantricCtrl& wizard = showPage(7);
    RulesPage& page = wizard.rulesPage();
    // Two entries and not three: this page lists neither the hidden sheet nor the chart sheet, so
    // South is row 1.
    ASSERT_EQ(page.lstCalcSheets->count(), 2);
    EXPECT_EQ(selected(*page.lstCalcSheets), QStringList{"South"});
    EXPECT_EQ(page.lstCalcSheets->currentRow(), 1);
    EXPECT_EQ(entries(*page.verification->sheetList), QStringList({"North", "South"}));
    EXPECT_EQ(page.verification->pickedSheet(), "South");
    EXPECT_EQ(page.verification->rangeBox->text(), "$A$1:$C$3");
}

TEST_F(ReportPagesTest, TheRuleListIsCopiedLineByLineAndItsCheckMarksSwitchTheCalculations)
{
    for (const char* name : {"Margin", "Growth"}) {
        auto cell = std::make_unique<CalculatedCell>(salesCube.get());
        cell->setName(name);
        cell->setFormula("1");
        salesCube->addCalculatedCell(std::move(cell));
    }
    HVVantricCtrl& wizard = showPage(7);
    RulesPage& page = wizard.rulesPage();
    QTest::mouseClick(page.butCopyToClip, Qt::LeftButton);
    // The cube has two calculations, but the rule list is still empty, and the copy is made from
    // the list.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");

    for (const char* name : {"Margin", "Growth"}) {
        // The two lists run in parallel: row n of lstCalcCellNames names the calculation that row
        // n of lstRules describes. An entry has to be added to both.
        auto* rule = new QListWidgetItem(QString("%1 = 1").arg(name), page.lstRules);
        rule->setCheckState(Qt::Checked);
        page.lstCalcCellNames->addItem(name);
    }
    QTest::mouseClick(page.butCopyToClip, Qt::LeftButton);
    // Each rule ends with a carriage return and line feed, the last one included.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Margin = 1\r\nGrowth = 1\r\n");

    // Cleared so that the next check can only pass through the click on butSelectNone.
    wizard.fields().cubeChangesMade = false;
    QTest::mouseClick(page.butSelectNone, Qt::LeftButton);
    EXPECT_TRUE(wizard.fields().cubeChangesMade);
    EXPECT_EQ(page.lstRules->currentRow(), 0);
    // After Next the cleared check marks must have reached the cube: both calculations are
    // switched off, not removed.
    wizard.butNext_Click();
    EXPECT_EQ(wizard.currentStep(), 8);
    EXPECT_FALSE(state.theCube->calculatedCellByName("Margin")->enabled());
    EXPECT_FALSE(state.theCube->calculatedCellByName("Growth")->enabled());
}

TEST_F(ReportPagesTest, TheRuleListRunsBySolveOrderAndItsMovesRenumberFromTheTop)
{
    int order = 0;
    for (const char* name : {"Margin", "Growth", "Share"}) {
        auto cell = std::make_unique<CalculatedCell>(salesCube.get());
        cell->setName(name);
        cell->setDescription(QString("%1 = 1").arg(name));
        cell->setFormula("1");
        cell->setSolveOrder(++order);
        // Only the second one, "Growth", starts switched off, so that its state can be followed
        // through the moves below.
        cell->setEnabled(order != 2);
        salesCube->addCalculatedCell(std::move(cell));
    }
    HVVantricCtrl& wizard = showPage(7);
    RulesPage& page = wizard.rulesPage();
    // The calculations were added to the cube directly; this fills the lists from them.
    wizard.redrawSheetRules();
    // Joins name, check mark and the solve order found in the cube under that name. If a move
    // changed one of the parallel lists without the other, or left the cube behind, the texts
    // would differ.
    const auto listed = [&] {
        QStringList texts;
        for (int i = 0; i < page.lstRules->count(); ++i)
            texts << QString("%1 %2 %3")
                         .arg(page.lstCalcCellNames->item(i)->text(),
                              page.lstRules->item(i)->checkState() == Qt::Checked ? "on" : "off")
                         .arg(state.theCube->calculatedCellByName(page.lstCalcCellNames->item(i)->text())
                                  ->solveOrder());
        return texts;
    };
    EXPECT_EQ(listed(), (QStringList{"Margin on 1", "Growth off 2", "Share on 3"}));
    EXPECT_EQ(page.lstRules->currentRow(), 0);
    // The first rule cannot go further up and the last not further down, so the buttons follow the
    // current row.
    EXPECT_FALSE(page.butRuleUp->isEnabled());
    EXPECT_TRUE(page.butRuleDown->isEnabled());

    wizard.fields().cubeChangesMade = false;
    // Moves "Share" from row 2 to row 1. The orders are then given out again from the top: Margin
    // 1, Share 2, Growth 3. The current row goes with the rule, so a further click would move the
    // same one.
    page.lstRules->setCurrentRow(2);
    QTest::mouseClick(page.butRuleUp, Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"Margin on 1", "Share on 2", "Growth off 3"}));
    EXPECT_EQ(page.lstRules->currentRow(), 1);
    EXPECT_TRUE(wizard.fields().cubeChangesMade);
    EXPECT_FALSE(state.theCube->calculatedCellByName("Growth")->enabled()) << "a move is no check mark";

    page.lstRules->setCurrentRow(2);
    EXPECT_FALSE(page.butRuleDown->isEnabled());
    // On a filled list a change of a check mark reaches the calculation at once, without leaving
    // the page.
    page.lstRules->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(state.theCube->calculatedCellByName("Margin")->enabled());

    prompts.takeTexts();
    page.lstRules->setCurrentRow(1);
    // Sent by hand in place of a double click. The page answers with the description of the
    // calculation in that row, "Share = 1".
    emit page.lstRules->itemDoubleClicked(page.lstRules->item(1));
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Share = 1"});
}

TEST_F(ReportPagesTest, AnExaminationReplacesTheCalculationsAndLocksThePageUntilClose)
{
    // A calculation that no examination found. It is dropped all the same, even though the run
    // below has no sheets and finds no rules.
    addCalculation(*salesCube, "Made by hand", "1", {"[Measures].[Sales]"}, 1);
    HVVantricCtrl& wizard = showPage(7);
    RulesPage& page = wizard.rulesPage();
    // With no sheet selected the run ends without a rule, so the test sees just the clearing and
    // the progress display.
    for (int i = 0; i < page.lstCalcSheets->count(); ++i)
        page.lstCalcSheets->item(i)->setSelected(false);
    QTest::mouseClick(page.butExamine, Qt::LeftButton);

    EXPECT_EQ(state.theCube->calculatedCellCount(), 0);
    EXPECT_TRUE(page.fraProgress->isVisible());
    ASSERT_EQ(page.trvProgress->topLevelItemCount(), 1);
    const QTreeWidgetItem* root = page.trvProgress->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Examining for calculation rules");
    // Stops the test before the last child is indexed, which would be -1 for an empty root.
    ASSERT_GT(root->childCount(), 0);
    EXPECT_EQ(root->child(root->childCount() - 1)->text(0), "No rules found");
    // The run is over, but Examine and Next stay disabled until the progress panel is closed, so
    // the user cannot move on past its report.
    EXPECT_FALSE(page.butExamine->isEnabled());
    EXPECT_FALSE(wizard.buttons().next->isEnabled());

    QTest::mouseClick(page.butCloseProgress, Qt::LeftButton);
    EXPECT_FALSE(page.fraProgress->isVisible());
    EXPECT_TRUE(page.butExamine->isEnabled());
    EXPECT_TRUE(wizard.buttons().next->isEnabled());
}

TEST_F(ReportPagesTest, TheSheetListFollowsTheExaminationFromSheetToSheetAndKeepsItsSelection)
{
    HVVantricCtrl& wizard = showPage(7);
    RulesPage& page = wizard.rulesPage();
    ASSERT_EQ(page.lstCalcSheets->count(), 2);
    QStringList current;
    // Records the name of each sheet that becomes current, in order, which shows how the list
    // follows the run.
    QObject::connect(page.lstCalcSheets, &QListWidget::currentRowChanged, page.lstCalcSheets,
                     [&](int row) { current << page.lstCalcSheets->item(row)->text(); });
    for (int i = 0; i < page.lstCalcSheets->count(); ++i)
        page.lstCalcSheets->item(i)->setSelected(true);
    // Starts on South, since currentRowChanged is sent only for a real change: from row 0 the step
    // to North would leave no trace. NoUpdate moves the current row without touching the selection
    // of both sheets.
    page.lstCalcSheets->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    // Drops what the setup itself has just recorded.
    current.clear();
    QTest::mouseClick(page.butExamine, Qt::LeftButton);

    EXPECT_EQ(current, (QStringList{"North", "South"}));
    EXPECT_EQ(selected(*page.lstCalcSheets), (QStringList{"North", "South"}));
}

TEST_F(ReportPagesTest, TheSavePageShowsTheStoredDescriptionAndSheetsWithAReportRange)
{
    salesCube->setDescription("Regional figures");
    // The range lies on the chart sheet, so that sheet is preselected for loading although the
    // rules page would not list it. The rows are North, Chart, South, hence row 1.
    salesCube->setReportRange(DataRange{"Chart", "$A$1"});
    HVVantricCtrl& wizard = showPage(8);
    SavePage& page = wizard.savePage();
    EXPECT_EQ(wizard.buttons().finish->text(), "Build");
    EXPECT_EQ(page.cubeName(), "Sales");
    EXPECT_EQ(page.cubeDescription(), "Regional figures");
    // Filling the boxes from the cube must not count as an edit; typing into the description below
    // does.
    EXPECT_FALSE(wizard.fields().cubeChangesMade);
    EXPECT_EQ(page.sheetsToLoad(), QStringList{"Chart"});
    EXPECT_EQ(page.lstSheets->currentRow(), 1);
    EXPECT_TRUE(page.chkLoadParents->isEnabled());

    page.edtModelDescription->setText("Regional figures, 2026");
    EXPECT_TRUE(wizard.fields().cubeChangesMade);
}

TEST_F(ReportPagesTest, InitializeFollowsWhetherTheNamedCubeDatabaseExists)
{
    // An empty file is enough, because the initialise option depends on whether the database file
    // exists and not on its content.
    QFile database(cubeDatabaseFile(applicationFile(), "Budget"));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    // A cube without a name is shown as "Untitled". No database of that name exists, so initialise
    // starts out ticked.
    salesCube->setName("");
    HVVantricCtrl& wizard = showPage(8);
    SavePage& page = wizard.savePage();
    EXPECT_EQ(page.cubeName(), "Untitled");
    EXPECT_TRUE(page.chkInitialise->isChecked());
    // The tick follows each change of the name: "Budget" has a file, which clears it, and "Budget
    // 2" has none, which sets it again.
    page.edtModelName->setText("Budget");
    EXPECT_FALSE(page.chkInitialise->isChecked());
    page.edtModelName->setText("Budget 2");
    EXPECT_TRUE(page.chkInitialise->isChecked());
}

TEST_F(ReportPagesTest, LoadOptionsStayUntickedWithoutASheetToLoad)
{
    HVVantricCtrl& wizard = showPage(8);
    SavePage& page = wizard.savePage();
    ASSERT_TRUE(page.sheetsToLoad().isEmpty());
    EXPECT_EQ(page.lstSheets->currentRow(), -1);
    // click() toggles the box as a user would; with no sheet to load the page takes the tick back
    // within the same call.
    page.chkLoadConstants->click();
    EXPECT_FALSE(page.chkLoadConstants->isChecked());

    page.lstSheets->item(0)->setSelected(true);
    page.chkLoadConstants->click();
    EXPECT_TRUE(page.chkLoadConstants->isChecked());
    page.lstSheets->item(0)->setSelected(false);
    // Deselecting from code is no click in the list, so the handler is called directly. It clears
    // the option once the last sheet is gone.
    page.lstSheets_Click();
    EXPECT_FALSE(page.chkLoadConstants->isChecked());
}

TEST_F(ReportPagesTest, WithoutAWorkbookTheListsAreEmptyAndTheLoadOptionsOff)
{
    // The workbook is closed before the wizard starts, so the pages find no report. Initialise
    // stays available, as it concerns the database and not the sheets.
    workbook->close();
    HVVantricCtrl& wizard = showPage(8);
    EXPECT_EQ(wizard.savePage().lstSheets->count(), 0);
    EXPECT_FALSE(wizard.savePage().chkLoadParents->isEnabled());
    EXPECT_TRUE(wizard.savePage().chkInitialise->isEnabled());
    wizard.setCurrentStep(6);
    EXPECT_EQ(wizard.dataPage().panel->entryCount(), 0);
    QTest::mouseClick(wizard.dataPage().panel->selectButton, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(), QStringList{"You must have a workbook open to select a range"});
    EXPECT_FALSE(wizard.dataRangeDialog());
}

TEST_F(ReportPagesTest, ALoadThatCannotWriteTheCubeDatabaseFailsAndSaysWhy)
{
    HVVantricCtrl& wizard = showPage(6);
    ASSERT_EQ(workbook->activeSheet()->name(), "South");
    prompts.takeTexts();
    // No cube has been built, so there is no fact table to load into.
    EXPECT_FALSE(wizard.loadTheData("South", false, true));
    EXPECT_FALSE(wizard.cubeDataLoaded());
    const QStringList said = prompts.takeTexts();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().contains("Sales.OQF")) << said.first().toStdString();
    EXPECT_FALSE(state.errorReported);
}

TEST_F(ReportPagesTest, BuildingTheCubeLoadsTheSheetIntoItsFactTable)
{
    // Opening page 6 activates South and records its default range, from which the cube is then
    // built.
    HVVantricCtrl& wizard = showPage(6);
    ASSERT_EQ(workbook->activeSheet()->name(), "South");
    wizard.savePage().setCubeName("Sales");
    EXPECT_TRUE(wizard.createCube("South", true, false, false, true, true, true))
        << prompts.takeTexts().join("|").toStdString();
    EXPECT_TRUE(QFile::exists(localCubeFile(applicationFile(), "Sales")));
    EXPECT_TRUE(wizard.cubeDataLoaded());
    // The database is opened read-only by default, and a missing file throws, so the test cannot
    // create the database it is looking for.
    SQLite::Database database(cubeDatabaseFile(applicationFile(), "Sales").toStdString());
    SQLite::Statement rows(database, "SELECT Periods, Sales, Costs FROM Fact ORDER BY Periods");
    QStringList found;
    while (rows.executeStep())
        found << QString("%1 %2 %3")
                     .arg(rows.getColumn(0).getText())
                     .arg(rows.getColumn(1).getDouble())
                     .arg(rows.getColumn(2).getDouble());
    // One row per period with the measures as columns, sorted by text, so Feb comes before Jan. C2
    // and C3 give 20 and 5, B2 and B3 give 10 and 4; the 7 in D2 lies outside the range and does
    // not appear.
    EXPECT_EQ(found, QStringList({"Feb 20 5", "Jan 10 4"}));
}

TEST_F(ReportPagesTest, VerifyingDataBuildsTheFiguresAloneAndMarksTheSheet)
{
    // The formula refers to a member that does not exist. The check comes out without errors only
    // because the build behind it leaves the calculations out.
    addCalculation(*salesCube, "Broken", "[Nowhere] + 1", {"[Measures].[Costs]", "[Periods].[Jan]"}, 1);
    HVVantricCtrl& wizard = showPage(6);
    ReportRangePanel& panel = *wizard.dataPage().panel;
    prompts.takeTexts();
    // Declines the offer to see the results, so no dialog may remain and the copy of the report
    // has to be closed again.
    prompts.answer = [](const Message&) { return false; };
    QTest::mouseClick(panel.verifyButton, Qt::LeftButton);

    EXPECT_EQ(prompts.takeTexts(),
              QStringList{"The data validation process showed no errors.  Would you like to see the data "
                          "validation results anyway?"});
    EXPECT_EQ(wizard.savePage().cubeName(), "Untitled");
    EXPECT_TRUE(wizard.lastValidation().isClean());
    EXPECT_EQ(panel.symbolAt(panel.rowOf("South")), ResultSymbol::noErrors);
    // The calculations are left out of the build only, not taken from the user's cube.
    EXPECT_EQ(state.theCube->calculatedCellCount(), 1) << "the definition keeps its calculations";
    EXPECT_FALSE(state.wizardBusy);
    EXPECT_FALSE(wizard.dataVerificationDialog());
    EXPECT_EQ(spreadsheet.workbooks().size(), 1u) << "No closes the copy";
}

TEST_F(ReportPagesTest, AFigureUnderNoLabelIsCaughtAndShownOnTheCopy)
{
    HVVantricCtrl& wizard = showPage(6);
    ReportRangePanel& panel = *wizard.dataPage().panel;
    // Widens the default by column D, which brings the stray 7 in D2 into the load.
    panel.rangeBox->setText("$A$1:$D$3");
    QSignalSpy minimized(&wizard, &HVVantricCtrl::minimizeForm);
    prompts.takeTexts();
    QTest::mouseClick(panel.verifyButton, Qt::LeftButton);

    // D2 takes the period to its left, Feb, and its figure replaces that of C2 in the cube.
    EXPECT_EQ(prompts.takeTexts(), QStringList());
    EXPECT_EQ(wizard.lastValidation().badErrors, 0);
    // The cube ends up with 7 for Sales in Feb. D2 agrees with that, but C2 reads 20, which makes
    // the one difference.
    EXPECT_EQ(wizard.lastValidation().goodErrors, 1);
    EXPECT_EQ(panel.symbolAt(panel.rowOf("South")), ResultSymbol::possibleErrors);
    ASSERT_TRUE(wizard.dataVerificationDialog());
    EXPECT_TRUE(wizard.dataVerificationDialog()->isVisible());
    // Results with differences are shown without asking first, and the wizard makes room for them
    // as it does for a range selection.
    EXPECT_EQ(minimized.count(), 1);
    EXPECT_EQ(spreadsheet.activeSheet()->name(), "DataValidationSheet");
}

TEST_F(ReportPagesTest, PagesShownWhileACheckShowsItsCopyListTheReportsSheets)
{
    HVVantricCtrl& wizard = showPage(6);
    ReportRangePanel& data = *wizard.dataPage().panel;
    data.rangeBox->setText("$A$1:$D$3");
    QTest::mouseClick(data.verifyButton, Qt::LeftButton);
    ASSERT_TRUE(wizard.dataVerificationDialog());
    Workbook* copy = wizard.lastValidation().validationWorkbook;
    ASSERT_EQ(spreadsheet.activeWorkbook(), copy);

    // The user looks at the copy, then moves on and back.
    const std::pair<void (HVVantricCtrl::*)(), int> moves[] = {{&HVVantricCtrl::butNext_Click, 7},
                                                               {&HVVantricCtrl::butNext_Click, 8},
                                                               {&HVVantricCtrl::butBack_Click, 7},
                                                               {&HVVantricCtrl::butBack_Click, 6}};
    for (const auto& [move, page] : moves) {
        SCOPED_TRACE(page);
        // Makes the copy the active workbook before each move, so the page change itself has to
        // bring the report back. Otherwise the lists would show the sheets of the copy.
        copy->activate();
        (wizard.*move)();
        ASSERT_EQ(wizard.currentStep(), page);
        EXPECT_EQ(spreadsheet.activeWorkbook(), workbook);
        EXPECT_TRUE(wizard.dataVerificationDialog()) << "the copy stays open for its dialog";
    }
    EXPECT_EQ(entries(*data.sheetList), QStringList({"North", "Chart", "South"}));
    EXPECT_EQ(wizard.savePage().lstSheets->count(), 3);
    // One fewer than on the other two pages, as the rules page leaves out the chart sheet.
    EXPECT_EQ(wizard.rulesPage().lstCalcSheets->count(), 2);
}

TEST_F(ReportPagesTest, ARepeatedLabelIsCaught)
{
    // A second "Sales" row: its figures take the first row's coordinates and replace them in the cube.
    WorkbookData data = textWorkbook(
        {{"South", {{"B1", "Jan"}, {"C1", "Feb"}, {"A2", "Sales"}, {"A3", "Costs"}, {"A4", "Sales"}}}});
    std::vector<Cell>& cells = data.sheets[0].cells;
    // Row 4 repeats "Sales" with 11 and 20. The 20 equals C2, so replacing it changes nothing;
    // only B2, 10 against 11, is left as a difference, hence the single error below.
    for (const Cell& figure : {numberAt(2, 2, 10), numberAt(2, 3, 20), numberAt(3, 2, 4), numberAt(3, 3, 5),
                               numberAt(4, 2, 11), numberAt(4, 3, 20)})
        cells.push_back(figure);
    sortByPosition(cells);
    // This second workbook also calls its sheet "South", so the cube's captured ranges and the
    // page's pick apply to it.
    spreadsheet.add(std::move(data), "Repeated.xlsx");
    HVVantricCtrl& wizard = showPage(6);
    ReportRangePanel& panel = *wizard.dataPage().panel;
    // Row 4 has to be inside the range for the repeated label to be loaded at all.
    panel.rangeBox->setText("$A$1:$C$4");
    prompts.takeTexts();
    QTest::mouseClick(panel.verifyButton, Qt::LeftButton);

    EXPECT_EQ(wizard.lastValidation().goodErrors, 1) << "B2 reads 10, the cube 11";
    EXPECT_EQ(panel.symbolAt(panel.rowOf("South")), ResultSymbol::possibleErrors);
    EXPECT_TRUE(wizard.dataVerificationDialog());
}

TEST_F(ReportPagesTest, VerifyingCalculationsBuildsFromTheTypedFiguresWithTheCalculations)
{
    HVVantricCtrl& wizard = showPage(7);
    ReportRangePanel& panel = *wizard.rulesPage().verification;
    // pickEntry only marks the row; chooseSheet then acts on it as a user's choice would.
    panel.pickEntry(panel.rowOf("South"));
    panel.chooseSheet();
    // The user has gone to another sheet since picking South: the check still reads South.
    workbook->sheet("North")->activate();
    prompts.takeTexts();
    prompts.answer = [](const Message&) { return false; };
    QTest::mouseClick(panel.verifyButton, Qt::LeftButton);

    EXPECT_EQ(prompts.takeTexts(),
              QStringList{"The calculation validation process showed no errors.  Would you like to see the "
                          "calculation validation results anyway?"});
    EXPECT_EQ(panel.symbolAt(panel.rowOf("South")), ResultSymbol::noErrors);
    EXPECT_FALSE(state.wizardBusy);

    // With no entry picked the check stops at a message, before anything is built.
    panel.pickEntry(-1);
    QTest::mouseClick(panel.verifyButton, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Please select a sheet to verify the calculations on"});
}

TEST_F(ReportPagesTest, AResultDialogsReloadOrRevalidateMarksTheSheetWithTheNewVerdict)
{
    HVVantricCtrl& wizard = showPage(6);
    ReportRangePanel& data = *wizard.dataPage().panel;
    data.rangeBox->setText("$A$1:$D$3");
    QTest::mouseClick(data.verifyButton, Qt::LeftButton);
    ASSERT_EQ(data.symbolAt(data.rowOf("South")), ResultSymbol::possibleErrors);
    ASSERT_TRUE(wizard.dataVerificationDialog());
    // Without the figure under no period the sheet agrees with the cube.
    state.theCube->setReportRange(DataRange{"South", "$A$1:$C$3"});
    prompts.takeTexts();
    {
        // As while another build or check yields: nothing is built over it.
        const FlagScope busy(state.wizardBusy);
        QTest::mouseClick(wizard.dataVerificationDialog()->butReload, Qt::LeftButton);
    }
    EXPECT_EQ(data.symbolAt(data.rowOf("South")), ResultSymbol::possibleErrors);
    QTest::mouseClick(wizard.dataVerificationDialog()->butReload, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(), QStringList());
    EXPECT_EQ(data.symbolAt(data.rowOf("South")), ResultSymbol::noErrors);
    // A reload that finds no difference asks nothing and keeps the dialog open, unlike a first
    // check, which offers to show its results.
    ASSERT_TRUE(wizard.dataVerificationDialog());
    QTest::mouseClick(wizard.dataVerificationDialog()->butCloseForm, Qt::LeftButton);
    // The copy was the active workbook; the page opened next should work on the report.
    workbook->activate();

    // Costs in Jan reads 4 in the report; the calculation gives 1000 until it is switched off.
    CalculatedCell* wrong = addCalculation(*state.theCube, "Costs,Jan", "[Measures].[Sales]*100",
                                           {"[Measures].[Costs]", "[Periods].[Jan]"}, 1);
    wizard.setCurrentStep(7);
    ReportRangePanel& calculations = *wizard.rulesPage().verification;
    calculations.pickEntry(calculations.rowOf("South"));
    calculations.chooseSheet();
    QTest::mouseClick(calculations.verifyButton, Qt::LeftButton);
    ASSERT_EQ(calculations.symbolAt(calculations.rowOf("South")), ResultSymbol::possibleErrors);
    ASSERT_TRUE(wizard.calcValidationDialog());
    // Reload has to build with the calculation's present state. Without it the loaded 4 shows
    // through and the sheet agrees.
    wrong->setEnabled(false);
    prompts.takeTexts();
    QTest::mouseClick(wizard.calcValidationDialog()->butReload, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(), QStringList());
    EXPECT_EQ(calculations.symbolAt(calculations.rowOf("South")), ResultSymbol::noErrors);
    EXPECT_EQ(data.symbolAt(data.rowOf("South")), ResultSymbol::noErrors) << "each list its own checks";
}

TEST_F(ReportPagesTest, VerifyingRefusesARangeThatIsNoAddressAndBuildsNothing)
{
    HVVantricCtrl& wizard = showPage(6);
    ReportRangePanel& panel = *wizard.dataPage().panel;
    // The box accepts and records such text, so the check for a proper address is made when
    // verifying.
    panel.rangeBox->setText("profits");
    prompts.takeTexts();
    QTest::mouseClick(panel.verifyButton, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(),
              QStringList{"Please select the range that contains your complete report for data loading."});
    // No database file under the cube's name: the refusal comes before the first step of a build.
    EXPECT_FALSE(QFile::exists(cubeDatabaseFile(applicationFile(), "Untitled")));
    EXPECT_EQ(panel.symbolAt(panel.rowOf("South")), ResultSymbol::notChecked);
    EXPECT_FALSE(state.wizardBusy);
}

TEST_F(ReportPagesTest, BuildOnTheSavePageEndsTheWizardWithABuiltAndStoredCube)
{
    HVVantricCtrl& wizard = showPage(8);
    wizard.savePage().setCubeName("Sales");
    // Nothing is preselected, as the cube has no report range yet, so the sheet to load is chosen
    // here.
    wizard.savePage().lstSheets->findItems("South", Qt::MatchExactly).front()->setSelected(true);
    Worksheet* before = workbook->activeSheet();
    // The build reads South while another sheet is active. If South were active from the start,
    // the later check that the active sheet is unchanged would prove nothing.
    ASSERT_NE(before->name(), "South");
    prompts.takeTexts();
    ASSERT_FALSE(wizard.cubeDataLoaded());
    // Jumping from the welcome page, which disables Finish, past the category page, which enables it.
    wizard.butFinish_Click();

    EXPECT_EQ(prompts.takeTexts(), QStringList{"Cube Creation Successful"});
    EXPECT_TRUE(wizard.cubeDataLoaded());
    ASSERT_EQ(results->count(), 1);
    // The first argument of the result signal is true for a wizard that ended with a built cube.
    EXPECT_TRUE(results->at(0).at(0).toBool());
    EXPECT_TRUE(QFile::exists(localCubeFile(applicationFile(), "Sales")));
    EXPECT_EQ(workbook->activeSheet(), before);
    // A newly opened store finds the cube, so it was written to storage and not just held by the
    // wizard.
    EXPECT_EQ(CubeStore(applicationFile()).cubeCount(), 1);
    SQLite::Database database(cubeDatabaseFile(applicationFile(), "Sales").toStdString());
    // One fact row for each period, Jan and Feb; the two measures are columns and add no rows.
    EXPECT_EQ(database.execAndGet("SELECT count(*) FROM Fact").getInt(), 2);
}

} // namespace
} // namespace quorlin
