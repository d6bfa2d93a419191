/*
 * Selects cells on a marked copy of a report while the review dialog is open, then checks what the
 * dialog shows, what it stores and what it calls. The marks are cell comments on the copy, and a
 * cell selected there makes the dialog look up its coordinates and cube value. Picks end up in the
 * shared state: correctedCells keeps the order of addresses, correctedCoords the members for an
 * address. Calls back to the owner land in control.calls, so tests compare whole sequences. A
 * closed dialog is deleted later, so gone() has to run before a test can rely on its absence.
 */
#include "build/FrmDataVerification.h"

#include "LoadFixture.h"
#include "build/ReportOrientation.h"
#include "build/ValidationComment.h"
#include "build/ValidationSheet.h"
#include "foundation/ErrorContext.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SettingsStore.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "support/ClosedMidHandler.h"
#include "support/Printers.h"
#include "support/RecordingCallbacks.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace quorlin {
namespace {

/// The cube Measures (Sales, Costs) by Region (North, South), the report sheet "Report" and its marked
/// copy, which is active:
///
///     A       B       C
///   1         North   South        region labels
///   2 Sales   10      20           B2 "Data Value Correct" 10, C2 "Data Mismatch" 20.4
///   3 Costs   4       8            B3 "Data Value Correct" 4,  C3 "Data Mismatch", no cube value
///   4 Note    x                    not compared: no comment; its measure is the nearest above, Costs
///
/// The report range is A1:C4; D2 lies outside it but still has all its coordinates, B1 lacks a measure.
/// The report's workbook also holds an empty sheet "Notes".
class FrmDataVerificationTest : public testing::Test {
protected:
    FrmDataVerificationTest()
    {
        // Settings go into the temporary folder for the length of a test; the destructor body
        // resets the path before the folder member is destroyed.
        setUserSettingsPath(folder.filePath("settings.ini"));
        state.excelApp = &application;
        // Runs inside reloadData, after that call has been recorded, and notes which sheet is
        // active at that moment. It dereferences the active sheet, so a test that reloads with no
        // workbook open has to replace it.
        control.onReloadData = [this](const QString&) {
            const Worksheet* active = application.activeSheet();
            control.calls << QString("active %1!%2").arg(active->workbook()->name(), active->name());
        };
        state.theCube = std::make_unique<Cube>("Sales");
        Dimension& measures =
            addDimension(cube(), "Measures", DimensionType::Measures, "Measures", "Measures");
        addTop(measures, "Sales");
        addTop(measures, "Costs");
        measures.setSheetRange({"Report", "$A$2:$A$3"});
        Dimension& region = addDimension(cube(), "Region", DimensionType::Category, "Default", "Region");
        addTop(region, "North");
        addTop(region, "South");
        region.setSheetRange({"Report", "$B$1:$C$1"});
        cube().setReportRange({"Report", "$A$1:$C$4"});

        WorkbookData book;
        book.sheets.push_back(sheetNamed("Report"));
        SheetCells(book, book.sheets.back())
            .text("B1", "North")
            .text("C1", "South")
            .text("A2", "Sales")
            .number("B2", 10)
            .number("C2", 20)
            .text("A3", "Costs")
            .number("B3", 4)
            .number("C3", 8)
            .text("A4", "Note")
            .text("B4", "x");
        book.sheets.push_back(sheetNamed("Notes"));
        reportBook = application.add(std::move(book), "Report.xlsx");
        Worksheet* report = reportBook->sheet("Report");
        report->activate();
        // Has to follow the label ranges set above, from which it records where the labels lie:
        // $A$2:$A$3 puts Measures in column 1, $B$1:$C$1 puts Region in row 1.
        EXPECT_TRUE(getDimLocations(state, "Report"));

        // The copy gets a workbook of its own, so the application holds two until the copy is
        // closed, and closing it leaves the report open.
        copy = report->copyToNewWorkbook();
        copy->setName(validationSheetName);
        using Outcome = ValidationComment::Outcome;
        mark("B2", {Outcome::Equal, "10", {}});
        mark("C2", {Outcome::Mismatch, "20.4", {}});
        mark("B3", {Outcome::Equal, "4", {}});
        mark("C3", {Outcome::NoValue, {}, {}});
        // This is the name of the report sheet that was checked, not of the copy, which carries
        // the constant of the same name.
        state.validationSheetName = "Report";
    }
    ~FrmDataVerificationTest() override
    {
        // The pointer is null when a test has already seen the dialog deleted, so this closes just
        // a dialog that is left over.
        if (dialog)
            dialog->close();
        // No event loop runs here, so the deferred deletion must be carried out by hand, and in
        // this body: the dialog was given state and control, which are destroyed right after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setUserSettingsPath(QString());
    }

    Cube& cube() { return *state.theCube; }
    Member* member(const char* path) { return cube().memberByPath(path); }
    void mark(const char* cell, const ValidationComment& comment)
    {
        copy->range(cell).addComment(validationCommentText(comment));
    }

    /// The dialog as the validation opens it: still running, beside the active copy.
    FrmDataVerification& openDialog()
    {
        dialog = new FrmDataVerification(state);
        // The dialog gets its owner, sheet and workbook before it is shown.
        dialog->theControl = &control;
        dialog->theSheetName = "Report";
        dialog->theWorkbook = reportBook;
        dialog->setPercentageText(" 50.00%");
        // The flag is up just while the dialog appears, as during a check, and must be down again
        // before the first click, since selections are ignored while it is set.
        state.validationRunning = true;
        dialog->showModeless();
        state.validationRunning = false;
        return *dialog;
    }

    void click(const char* cell) { copy->range(cell).select(); }
    // Emits the member editor's signal directly, so the dialog reacts as to a choice by the user,
    // whichever dimension the editor shows at the time.
    void pick(const char* path) { emit dialog->HVDimEditCtrl1->selectedMember(member(path)); }
    // True needs the three controls enabled together; false means that at least one is disabled,
    // not that they all are.
    bool reviewEnabled() const
    {
        return dialog->lstMembers->isEnabled() && dialog->HVDimEditCtrl1->editEnabled() &&
               dialog->lstDimensions->isEnabled();
    }
    QStringList lines(const QListWidget* list) const
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    // Takes an absolute address such as "$C$2" and gives one entry per dimension, path and
    // caption, as in "[Region].[North] North". correctedCoords is dereferenced, so a correction
    // must have been kept before.
    QStringList correctionOf(const QString& address) const
    {
        QStringList members;
        for (const DataCell& cell : state.correctedCoords->at(address).cells())
            members << cell.member + " " + cell.memberCaption;
        return members;
    }
    // Carries out pending deletions before it looks, so the call itself removes a dialog that was
    // closed but still lingers. One that is still open survives it.
    bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    SharedState state;
    // Built from state and prompts, so it must be declared after them; it is then also destroyed
    // before them.
    ErrorContext context{state, prompts};
    Application application;
    RecordingCallbacks control;
    Workbook* reportBook = nullptr;
    Worksheet* copy = nullptr;
    // Does not own the dialog. It turns null by itself on deletion, which gone() and the
    // destructor depend on.
    QPointer<FrmDataVerification> dialog;
};

TEST_F(FrmDataVerificationTest, OpenedByAValidationItShowsNoCellUntilTheFirstClick)
{
    // C2 is selected before the dialog exists, so a dialog that read the selection on opening
    // would show 20.4 at once instead of the empty fields expected below.
    copy->range("C2").select();
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Data Verification");
    EXPECT_EQ(dialog->lblPerc->text(), " 50.00%");
    EXPECT_EQ(dialog->SSTab1->currentIndex(), 0);
    EXPECT_EQ(dialog->lblCubeValue->text(), "");
    EXPECT_EQ(dialog->lblCurrentCoords->text(), "Current Data Coordinates for ");
    EXPECT_EQ(dialog->lstMembers->count(), 0);
    EXPECT_EQ(dialog->lstDimensions->count(), 2) << "every dimension of the cube";
    EXPECT_EQ(dialog->HVDimEditCtrl1->dimension(), cube().dimensionByName("Measures"));
    EXPECT_TRUE(dialog->HVDimEditCtrl1->pickOnly());

    click("C2");
    EXPECT_EQ(dialog->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(reviewEnabled());
    EXPECT_EQ(dialog->lblCubeValue->text(), "20.4");
    EXPECT_EQ(dialog->lblCurrentCoords->text(), "Selected Cell Information ($C$2)");
    EXPECT_EQ(lines(dialog->lstMembers),
              (QStringList{"Measures = [Measures].[Sales]", "Region = [Region].[South]"}));
    EXPECT_EQ(dialog->lstDimensions->currentText(), "Measures");
    EXPECT_EQ(dialog->HVDimEditCtrl1->currentMember(), member("[Measures].[Sales]"));
    // The dialog itself widens the selection to three areas: C2, its measure label A2 and its
    // region label C1. The review stays enabled, so this change is not taken for a click on
    // several cells, which would disable it.
    EXPECT_EQ(copy->selection().address(), "$C$2,$A$2,$C$1") << "the cell and the labels that place it";
    EXPECT_TRUE(state.correctedCells.isEmpty()) << "showing coordinates corrects nothing";
}

TEST_F(FrmDataVerificationTest, OnlyASingleFullyPlacedCellOfTheReportRangeIsOpenForReview)
{
    struct Case {
        const char* cell;
        bool enabled;
        int tab;
        const char* cubeValue;
    };
    // Tab 0 means the dialog stayed where it was, because the selection has several cells or lacks
    // a coordinate. D2 does reach tab 1, as its coordinates are known, but cannot be corrected. B4
    // has no comment and is shown as correct in words, while B3 shows the cube's figure.
    const Case cases[] = {
        {"B2:C2", false, 0, ""},               // several cells
        {"B1", false, 0, ""},                  // no measure label
        {"D2", false, 1, ""},                  // outside the report range
        {"B4", true, 1, "Data Value Correct"}, // not compared: no comment
        {"C3", true, 1, "Unknown Data Value"}, // compared, the cube holds nothing
        {"B3", true, 1, "4"},
    };
    openDialog();
    for (const Case& test : cases) {
        // Tab and value are reset before each click, so that what the previous case left behind
        // cannot pass for the result of this one.
        dialog->SSTab1->setCurrentIndex(0);
        dialog->lblCubeValue->clear();
        click(test.cell);
        EXPECT_EQ(reviewEnabled(), test.enabled) << test.cell;
        EXPECT_EQ(dialog->SSTab1->currentIndex(), test.tab) << test.cell;
        EXPECT_EQ(dialog->lblCubeValue->text(), test.cubeValue) << test.cell;
    }

    state.validationRunning = true;
    // A click that was followed would lead to tab 1, so staying on 2 shows that this one was
    // ignored.
    dialog->SSTab1->setCurrentIndex(2);
    click("C2");
    EXPECT_EQ(dialog->SSTab1->currentIndex(), 2) << "nothing is followed while a load or check runs";
}

TEST_F(FrmDataVerificationTest, PicksAreKeptAsCorrectionsOfTheCellAndUndoneByDoubleClick)
{
    openDialog();
    click("C2");
    // The editor stands on Measures after the click, yet the Region line changes: the picked
    // member's own dimension decides which coordinate is replaced. The correction is stored at
    // once, without leaving the cell.
    pick("[Region].[North]");
    EXPECT_EQ(lines(dialog->lstMembers),
              (QStringList{"Measures = [Measures].[Sales]", "Region = [Region].[North]"}));
    ASSERT_TRUE(state.correctedCoords);
    EXPECT_EQ(correctionOf("$C$2"), (QStringList{"[Measures].[Sales] Sales", "[Region].[North] North"}));

    click("B2");
    pick("[Measures].[Costs]");
    click("C2");
    EXPECT_EQ(lines(dialog->lstMembers),
              (QStringList{"Measures = [Measures].[Sales]", "Region = [Region].[North]"}))
        << "a corrected cell shows its correction, not its labels";
    // The second pick adds to the stored correction: Region keeps the North picked earlier, and
    // Measures changes from Sales to Costs.
    pick("[Measures].[Costs]");
    EXPECT_EQ(correctionOf("$C$2"), (QStringList{"[Measures].[Costs] Costs", "[Region].[North] North"}));
    // C2 was corrected first and B2 second; correcting C2 again takes it from the front and puts
    // it at the end, so an address never appears twice.
    EXPECT_EQ(state.correctedCells, (QStringList{"$B$2", "$C$2"})) << "corrected again: one line, at the end";
    EXPECT_EQ(lines(dialog->lstCorrections), state.correctedCells);

    // The handler takes no argument and works on the current row, so that must be set first. Row 0
    // is $B$2 here, and the correction of $C$2 has to survive.
    dialog->lstCorrections->setCurrentRow(0);
    dialog->lstCorrections_DblClick();
    EXPECT_EQ(state.correctedCells, QStringList{"$C$2"});
    EXPECT_EQ(lines(dialog->lstCorrections), QStringList{"$C$2"});
    EXPECT_FALSE(state.correctedCoords->contains("$B$2"));
    EXPECT_NE(copy->range("B2").comment(), nullptr) << "the copy keeps its marks until the data is reloaded";
}

// One valid correction of C2 is made first; three situations follow in which a pick or a change of
// tab must store nothing. The final checks therefore expect exactly that first correction, with no
// entry for B4, D2 or B2.
TEST_F(FrmDataVerificationTest, APickIsNeverKeptForAnotherCellThanTheOneItsCoordinatesBelongTo)
{
    openDialog();
    click("C2");
    pick("[Region].[North]");

    // A cell without a comment shows its value as correct, but is not the cell a pick would correct.
    click("B4");
    pick("[Measures].[Sales]");
    // Nor is a cell outside the report range, when the Review tab is left.
    click("D2");
    dialog->SSTab1->setCurrentIndex(2);
    // Nor does the member editor's own selection count while a check runs.
    click("B2");
    state.validationRunning = true;
    pick("[Region].[South]");
    state.validationRunning = false;

    EXPECT_EQ(state.correctedCells, QStringList{"$C$2"});
    EXPECT_EQ(correctionOf("$C$2"), (QStringList{"[Measures].[Sales] Sales", "[Region].[North] North"}));
}

TEST_F(FrmDataVerificationTest, ACubeOfOneDimensionLeavesItsEntryUnselected)
{
    // Region goes before the dialog is opened. With two dimensions the dialog starts on Measures;
    // with one, nothing is selected and the editor has no dimension.
    cube().removeDimension(cube().dimensionByName("Region"));
    openDialog();
    EXPECT_EQ(dialog->lstDimensions->count(), 1);
    EXPECT_EQ(dialog->lstDimensions->currentIndex(), -1);
    EXPECT_EQ(dialog->HVDimEditCtrl1->dimension(), nullptr);
}

TEST_F(FrmDataVerificationTest, ReloadClosesTheCopyAndChecksTheReportSheetAgain)
{
    // The same dialog goes through both rounds: first the reload succeeds and a new check is
    // requested, then it fails and none may follow.
    for (const bool reloads : {true, false}) {
        SCOPED_TRACE(reloads);
        control.calls.clear();
        control.answers = reloads;
        Worksheet* shownCopy = application.activeSheet()->workbook()->sheets().front();
        ASSERT_EQ(shownCopy->name(), validationSheetName);
        // Starts as true, so the test also fails if the copy's closing is never signalled.
        bool alertsWhileClosing = true;
        const QMetaObject::Connection closing =
            QObject::connect(&application, &Application::workbookClosing, [&](Workbook* closed) {
                // The signal is raised for whichever workbook closes; just the copy's closing
                // counts here.
                if (closed == shownCopy->workbook())
                    alertsWhileClosing = application.displayAlerts();
            });
        if (!dialog)
            openDialog();
        QTest::mouseClick(dialog->butReload, Qt::LeftButton);
        // The lambda holds references to locals of this round, so it must not outlive the round.
        QObject::disconnect(closing);

        EXPECT_FALSE(alertsWhileClosing) << "the copy is closed asking nothing";
        EXPECT_TRUE(application.displayAlerts());
        // The second entry is written from within reloadData and shows that the report sheet was
        // already active when the load began.
        QStringList expected{"reloadData Report", "active Report.xlsx!Report"};
        if (reloads)
            expected << "createValidationSheet Report 1 1";
        EXPECT_EQ(control.calls, expected);
        EXPECT_EQ(application.workbooks().size(), 1u);
        EXPECT_FALSE(gone()) << "the dialog stays open for the new copy";
        // What the new check would leave active.
        copy = reportBook->sheet("Report")->copyToNewWorkbook();
        copy->setName(validationSheetName);
    }
}

TEST_F(FrmDataVerificationTest, ClosedWhileItsReloadRunsItGoesOnlyOnceTheReloadHasReturned)
{
    openDialog();
    // The load lets events run: the user closes the dialog, and its deletion is due at the next yield.
    control.onReloadData = [this](const QString&) { closeWhileItsHandlerRuns(dialog); };
    // The hook returns into the button's handler, which is still running in the dialog. Deleting
    // the dialog at that point would leave the handler working on a destroyed object, so the
    // deletion must wait until the handler has returned.
    QTest::mouseClick(dialog->butReload, Qt::LeftButton);
    EXPECT_EQ(control.calls, (QStringList{"reloadData Report", "restoreForm"})) << "nothing is checked";
    EXPECT_TRUE(gone());
    // The flag lives in the shared state and outlasts the dialog; left set, it would block later
    // reloads, as the next test shows.
    EXPECT_FALSE(state.wizardBusy);
}

TEST_F(FrmDataVerificationTest, ReloadPressedWhileABuildOrCheckRunsLeavesTheCopyAndTheCubeAlone)
{
    openDialog();
    // Pointers to members let one body try both flags. Each is raised just around its own click,
    // so either one alone must be enough to block the reload.
    for (bool SharedState::*flag : {&SharedState::wizardBusy, &SharedState::validationRunning}) {
        state.*flag = true;
        QTest::mouseClick(dialog->butReload, Qt::LeftButton);
        state.*flag = false;
        EXPECT_TRUE(control.calls.isEmpty());
        EXPECT_EQ(application.workbooks().size(), 2u) << "the copy stays open";
        EXPECT_FALSE(gone());
    }
}

TEST_F(FrmDataVerificationTest, TheReportsWorkbookClosedOrShowingAnotherSheetLeavesTheLabelsOfTheCopy)
{
    openDialog();
    // The report's workbook now shows Notes. The copy is activated again before the click, and the
    // coordinates still come out right because the copy carries its own labels.
    reportBook->sheet("Notes")->activate();
    copy->activate();
    click("C2");
    EXPECT_EQ(lines(dialog->lstMembers),
              (QStringList{"Measures = [Measures].[Sales]", "Region = [Region].[South]"}));

    // Closed, the workbook lingers until control returns to the event loop; Reload leaves it closed and has
    // the control look for the sheet, which says so when it finds none.
    reportBook->close();
    click("B3");
    EXPECT_EQ(lines(dialog->lstMembers),
              (QStringList{"Measures = [Measures].[Costs]", "Region = [Region].[North]"}));
    control.answers = false;
    // Replaces the fixture's hook, which would dereference an active sheet although no workbook is
    // active here.
    control.onReloadData = [this](const QString&) {
        EXPECT_EQ(application.activeWorkbook(), nullptr) << "the copy is closed, and the report stays so";
    };
    QTest::mouseClick(dialog->butReload, Qt::LeftButton);
    EXPECT_EQ(control.calls, QStringList{"reloadData Report"});
    // A report that has been closed is an expected outcome: no crash dialog appears, and the
    // review dialog stays open.
    EXPECT_EQ(context.crashDialog(), nullptr);
    EXPECT_FALSE(gone());
}

TEST_F(FrmDataVerificationTest, CloseClosesTheCopyAndTheCloseBoxLeavesItEachHandingBackOnce)
{
    openDialog();
    QTest::mouseClick(dialog->butCloseForm, Qt::LeftButton);
    // The exact list matters: the button closes both the copy and the dialog, yet the owner is
    // told once.
    EXPECT_EQ(control.calls, QStringList{"restoreForm"});
    EXPECT_TRUE(gone());
    EXPECT_EQ(application.workbooks().size(), 1u);
    EXPECT_EQ(application.activeSheet()->name(), "Report");

    // The button closed the first copy, so the close box gets a fresh one, which must still be
    // open and active afterwards.
    copy = reportBook->sheet("Report")->copyToNewWorkbook();
    copy->setName(validationSheetName);
    control.calls.clear();
    openDialog();
    dialog->close();
    EXPECT_EQ(control.calls, QStringList{"restoreForm"});
    EXPECT_TRUE(gone());
    EXPECT_EQ(application.activeSheet(), copy);
    // The dialog is deleted by now, while the copy is still there to be selected in; the click
    // must not reach the deleted dialog.
    click("C2");
    EXPECT_TRUE(state.correctedCells.isEmpty());
}

TEST_F(FrmDataVerificationTest, AnUnexpectedErrorClosesTheDialogWhichStillHandsBack)
{
    openDialog();
    // Without the cube the coordinates of a clicked cell cannot be looked up, so the click ends in
    // the dialog's error handling.
    state.theCube.reset();
    click("C2");
    EXPECT_TRUE(gone());
    ASSERT_NE(context.crashDialog(), nullptr);
    EXPECT_EQ(context.crashDialog()->details().errModName, "frmDataVerification");
    EXPECT_EQ(control.calls, QStringList{"restoreForm"});
    // The crash dialog is a window of its own and has to be closed separately.
    context.crashDialog()->close();
}

} // namespace
} // namespace quorlin
