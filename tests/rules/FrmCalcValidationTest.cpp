/*
 * Checks the dialog that stands beside a marked copy of a report: it follows the selection in that
 * copy, shows the cell's comment and coordinates, and offers the calculation that wins there for
 * editing. Revalidate writes the local cube file, asks the control to create the cube and, if that
 * succeeds, the validation sheet, and leaves the old copy closed. The fixture uses a recording
 * control and a lambda as rule editor, so the tests read results from lists of calls and names.
 * While state.wizardBusy is set, selections are not followed.
 */
#include "rules/FrmCalcValidation.h"

#include "RuleFixture.h"
#include "build/CubeBuildFiles.h"
#include "build/ReportCells.h"
#include "build/ReportOrientation.h"
#include "build/ValidationComment.h"
#include "build/ValidationSheet.h"
#include "foundation/CubeFiles.h"
#include "foundation/ErrorContext.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SettingsStore.h"
#include "foundation/SharedState.h"
#include "support/ClosedMidHandler.h"
#include "support/RecordingCallbacks.h"
#include "support/ScriptedPrompts.h"
#include "support/SheetFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace quorlin {
namespace {

const QString marginFormula = "[Measures].[Sales]-[Measures].[Costs]";

/// The control, noting whether the wizard was busy when it was asked to build.
struct BuildingControl : RecordingCallbacks {
    explicit BuildingControl(const SharedState& state) : state(state) {}
    bool createCube(const QString& sheetName, bool loadData, bool saveToStore, bool loadParents,
                    bool loadFormulas, bool initialize, bool clearFact) override
    {
        // The flag is read here because it is false again by the time the click returns. The hook
        // runs before the call is recorded, so whatever it sets off stands ahead of createCube in
        // the list of calls.
        busyWhileBuilding = state.wizardBusy;
        if (whileBuilding)
            whileBuilding();
        return RecordingCallbacks::createCube(sheetName, loadData, saveToStore, loadParents, loadFormulas,
                                              initialize, clearFact);
    }
    const SharedState& state;
    bool busyWhileBuilding = false;
    /// What the user does while the build lets events run.
    std::function<void()> whileBuilding;
};

/// The cube Measures (Sales, Costs, Margin) by Region (North, South) with two calculations: "Margin"
/// pinned to Margin (solve order 1) and "Margin,South" pinned to Margin and South (solve order 2, so it
/// wins at C4). The report sheet "Report" and its marked copy, which is active:
///
///     A        B       C
///   1          North   South
///   2 Sales    10      20          B2 correct; C2 not compared (no comment)
///   3 Costs    4       8
///   4 Margin   6       12          B4 correct, C4 a mismatch: both carry their calculation's formula
///
/// The report range is A1:C4; D2 lies outside it.
class FrmCalcValidationTest : public testing::Test {
protected:
    // Builds in the order the steps need: the cube and its ranges, then the workbook with matching
    // labels, then the dimension locations on the report sheet, and last the marked copy, which is
    // taken from the open workbook.
    FrmCalcValidationTest()
    {
        // Settings go to the temporary folder for the length of a test; the destructor changes the
        // path again before that folder is removed.
        setUserSettingsPath(folder.filePath("settings.ini"));
        state.excelApp = &application;
        state.selectedApp = folder.filePath("Host.app");
        state.theCube = std::make_unique<Cube>("Sales");
        Dimension& measures =
            addDimension(cube(), "Measures", DimensionType::Measures, "Measures", "Measures");
        for (const char* name : {"Sales", "Costs", "Margin"})
            addTop(measures, name);
        measures.setSheetRange({"Report", "$A$2:$A$4"});
        Dimension& region = addDimension(cube(), "Region", DimensionType::Category, "Default", "Region");
        addTop(region, "North");
        addTop(region, "South");
        region.setSheetRange({"Report", "$B$1:$C$1"});
        cube().setReportRange({"Report", "$A$1:$C$4"});
        margin = addCalculation("Margin", {"[Measures].[Margin]"}, 1);
        southMargin = addCalculation("Margin,South", {"[Measures].[Margin]", "[Region].[South]"}, 2);

        WorkbookData book;
        SheetBuilder(book, "Report")
            .text("B1", "North")
            .text("C1", "South")
            .text("A2", "Sales")
            .number("B2", 10)
            .number("C2", 20)
            .text("A3", "Costs")
            .number("B3", 4)
            .number("C3", 8)
            .text("A4", "Margin")
            .number("B4", 6)
            .number("C4", 12)
            .finish();
        reportBook = application.add(std::move(book), "Report.xlsx");
        Worksheet* report = reportBook->sheet("Report");
        report->activate();
        EXPECT_TRUE(getDimLocations(state, "Report"));
        state.validationSheetName = "Report";
        makeCopy();
    }
    ~FrmCalcValidationTest() override
    {
        // The dialog was given pointers to the control and the workbook, so it is closed and its
        // deferred deletion delivered here, while those members still exist.
        if (dialog)
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setUserSettingsPath(QString());
    }

    Cube& cube() { return *state.theCube; }
    CalculatedCell* addCalculation(const QString& name, const QStringList& pins, int solveOrder)
    {
        // Each pin is a member path that must exist, since its dimension is read at once. The
        // first pin also becomes the target member: for "Margin,South" the target is Margin, and
        // South only narrows the cells. The cube takes the finished cell over.
        auto cell = std::make_unique<CalculatedCell>(&cube());
        cell->setName(name);
        cell->setFormula(marginFormula);
        cell->setDescription(name + " = Sales-Costs");
        cell->setSolveOrder(solveOrder);
        for (const QString& pin : pins) {
            Member* member = cube().memberByPath(pin);
            cell->setSubCubeMember(member->dimension(), member);
        }
        cell->setTargetMember(cube().memberByPath(pins.front()));
        return cube().addCalculatedCell(std::move(cell));
    }

    /// What a check leaves: the marked copy, active.
    void makeCopy()
    {
        // The copy gets a workbook of its own, so the application holds two until the copy is
        // closed. The pointer is replaced on each call, and the old one must not be used after its
        // workbook has closed.
        copy = reportBook->sheet("Report")->copyToNewWorkbook();
        copy->setName(validationSheetName);
        using Outcome = ValidationComment::Outcome;
        mark("B2", {Outcome::Equal, "10", {}});
        mark("B4", {Outcome::Equal, "6", marginFormula});
        // The cube value 11 differs from the 12 in the report, and the dialog is expected to show
        // this mark as "Data Mismatch" with that value and the formula.
        mark("C4", {Outcome::Mismatch, "11", marginFormula});
    }
    void mark(const char* cell, const ValidationComment& comment)
    {
        copy->range(cell).addComment(validationCommentText(comment));
    }

    /// The dialog as the check opens it, beside the active copy.
    FrmCalcValidation& openDialog()
    {
        dialog = new FrmCalcValidation(state, prompts);
        dialog->theControl = &control;
        dialog->theSheetName = "Report";
        dialog->theWorkbook = reportBook;
        // Plays the user's edit. editedFormula is read when the button is pressed, so a test can
        // change it between two presses, and `edited` keeps the order in which calculations were
        // offered.
        dialog->editRule = [this](CalculatedCell& cell) {
            edited << cell.name();
            cell.setFormula(editedFormula);
        };
        dialog->setPercentageText(" 50.00%");
        dialog->showModeless();
        return *dialog;
    }

    // Selecting from code must reach the dialog within the call, since the tests read its labels
    // straight afterwards.
    void click(const char* cell) { copy->range(cell).select(); }
    QString shown() const { return dialog->txtSelCellInfo->toPlainText(); }
    bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    SharedState state;
    // Declared after state and prompts because it is bound to both; control likewise needs state
    // first. Members are destroyed in reverse order, so neither outlives what it refers to.
    ErrorContext context{state, prompts};
    Application application;
    BuildingControl control{state};
    Workbook* reportBook = nullptr;
    Worksheet* copy = nullptr;
    CalculatedCell* margin = nullptr;
    CalculatedCell* southMargin = nullptr;
    QPointer<FrmCalcValidation> dialog;
    QStringList edited;
    QString editedFormula = "[Measures].[Sales]*0.5";
};

TEST_F(FrmCalcValidationTest, ACommentedCellShowsItsCommentAndCoordinatesAndOffersItsCalculation)
{
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Calculation Validation");
    EXPECT_EQ(dialog->lblPerc->text(), " 50.00%");
    EXPECT_EQ(dialog->lblSelCellInfoLabel->text(), "Information for selected cell ");
    EXPECT_FALSE(dialog->butEditRule->isEnabled());

    click("C4");
    EXPECT_EQ(dialog->lblSelCellInfoLabel->text(), "Selected Cell Information ($C$4)");
    EXPECT_EQ(shown(), "Data Mismatch\nCube Value = '11'\nFormula = " + marginFormula +
                           "\n\nMeasures = [Measures].[Margin]\nRegion = [Region].[South]\n");
    EXPECT_EQ(copy->selection().address(), "$C$4,$A$4,$C$1") << "the cell and the labels that place it";
    EXPECT_TRUE(dialog->butEditRule->isEnabled());
    // The lookup's own selection of three cells came back through the handler before it returned.
    QTest::mouseClick(dialog->butEditRule, Qt::LeftButton);
    EXPECT_EQ(edited, QStringList{"Margin,South"}) << "the calculation that wins at the cell";

    click("B2");
    EXPECT_EQ(dialog->lblSelCellInfoLabel->text(), "Selected Cell Information ($B$2)");
    EXPECT_FALSE(dialog->butEditRule->isEnabled()) << "no calculation covers a typed figure";
}

TEST_F(FrmCalcValidationTest, OtherSelectionsLeaveTheShownCellAndNothingToEdit)
{
    struct Case {
        const char* cell;
        const char* shows; // null: the text stays
    };
    const Case cases[] = {
        {"B2:C2", nullptr},           // several cells
        {"D2", nullptr},              // outside the report range
        {"C2", "Data Value Correct"}, // not compared: no comment
    };
    openDialog();
    for (const Case& test : cases) {
        // Every case starts from B4, a cell with a calculation, so that the label, the text and
        // the enabled button have a known state to keep.
        click("B4");
        const QString before = shown();
        click(test.cell);
        EXPECT_EQ(dialog->lblSelCellInfoLabel->text(), "Selected Cell Information ($B$4)") << test.cell;
        EXPECT_TRUE(dialog->butEditRule->isEnabled()) << test.cell;
        // For C2 the text changes though the label still names $B$4; for the other two cases the
        // text of B4 must stay as it was.
        EXPECT_EQ(shown(), test.shows ? QString(test.shows) : before) << test.cell;
        QTest::mouseClick(dialog->butEditRule, Qt::LeftButton);
        EXPECT_TRUE(edited.isEmpty()) << test.cell << ": the coordinates went with the new selection";
    }

    click("B4");
    // Set by hand as a running build would set it. C4 is a cell the dialog otherwise follows, so
    // the label staying at $B$4 comes from the flag.
    state.wizardBusy = true;
    click("C4");
    state.wizardBusy = false;
    EXPECT_EQ(dialog->lblSelCellInfoLabel->text(), "Selected Cell Information ($B$4)")
        << "nothing is followed while a build or check runs";

    // A typed report range that is no address holds no cell; it is no error.
    cube().setReportRange({"Report", "$A$1:nowhere"});
    click("C4");
    EXPECT_FALSE(gone());
    EXPECT_EQ(dialog->lblSelCellInfoLabel->text(), "Selected Cell Information ($B$4)");
}

TEST_F(FrmCalcValidationTest, EditRuleDescribesTheEditedCellByItsPinnedCaptionsAndFormula)
{
    openDialog();
    click("B4");
    QTest::mouseClick(dialog->butEditRule, Qt::LeftButton);
    click("C4");
    // The first press used the fixture's *0.5 formula. The description is rebuilt from the pinned
    // captions joined by a comma, so pins Margin and South with this formula give "Margin,South =
    // [Measures].[Sales]*0.4".
    editedFormula = "[Measures].[Sales]*0.4";
    QTest::mouseClick(dialog->butEditRule, Qt::LeftButton);

    EXPECT_EQ(edited, (QStringList{"Margin", "Margin,South"}));
    EXPECT_EQ(margin->description(), "Margin = [Measures].[Sales]*0.5");
    EXPECT_EQ(southMargin->description(), "Margin,South = [Measures].[Sales]*0.4");
    EXPECT_TRUE(control.calls.isEmpty()) << "the rule list is drawn again when the dialog closes";
}

TEST_F(FrmCalcValidationTest, RevalidateWritesTheLocalCubeThenHasTheControlBuildAndCheck)
{
    // A fact table to build from, as the check before left it.
    CubeBuilder factTable = builderForCube(cube(), state.selectedApp, false);
    ASSERT_TRUE(factTable.build(CubeBuilder::kRemakeFactTable)) << factTable.errorText().toStdString();
    const QString cubeFile = localCubeFile(state.selectedApp, cube().name());

    for (const bool built : {true, false}) {
        SCOPED_TRACE(built);
        control.calls.clear();
        control.answers = built;
        // Removed in each pass so that finding the file afterwards proves that this press wrote
        // it.
        QFile::remove(cubeFile);
        if (!dialog)
            openDialog();
        QTest::mouseClick(dialog->butReload, Qt::LeftButton);

        EXPECT_TRUE(QFileInfo::exists(cubeFile));
        // Six digits for the six flags of createCube: read in parameter order, only loadFormulas
        // is set.
        QStringList expected{"createCube Report 000100"};
        if (built)
            expected << "createValidationSheet Report 0 1";
        EXPECT_EQ(control.calls, expected);
        EXPECT_TRUE(control.busyWhileBuilding);
        EXPECT_EQ(application.workbooks().size(), 1u) << "the copy was closed";
        EXPECT_EQ(application.activeSheet(), reportBook->sheet("Report")) << "the control checks it";
        EXPECT_EQ(dialog->lblPerc->text(), "") << "until the control gives the new percentage";
        EXPECT_FALSE(state.wizardBusy);
        EXPECT_FALSE(gone()) << "the dialog stays open for the new copy";
        // The recording control makes no sheet, so the test makes the new copy itself; the next
        // press needs one to close.
        makeCopy();
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FrmCalcValidationTest, RevalidateStopsWhenItsOwnBuildFailsOrTheReportIsGone)
{
    openDialog();
    click("B4");
    editedFormula = "[Measures].[Sales]-";
    QTest::mouseClick(dialog->butEditRule, Qt::LeftButton);
    QTest::mouseClick(dialog->butReload, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("Error Creating Cube : "))
        << prompts.messages[0].text.toStdString();
    EXPECT_GT(prompts.messages[0].text.size(), QString("Error Creating Cube : ").size());
    EXPECT_EQ(prompts.messages[0].title, "Error");
    EXPECT_TRUE(control.calls.isEmpty()) << "nothing is validated";
    EXPECT_FALSE(state.wizardBusy);
    EXPECT_FALSE(gone());

    prompts.messages.clear();
    reportBook->close();
    // The workbook object may stay until its deferred deletion is delivered. After this the dialog
    // must find the report gone instead of using its old pointer, and the test must not touch
    // reportBook again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(dialog->butReload, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(), QStringList{sheetNotFoundMessage("Report")});
    EXPECT_TRUE(control.calls.isEmpty());
    EXPECT_FALSE(gone());
}

TEST_F(FrmCalcValidationTest, RevalidatePressedAgainWhileItsBuildRunsIsIgnored)
{
    CubeBuilder factTable = builderForCube(cube(), state.selectedApp, false);
    ASSERT_TRUE(factTable.build(CubeBuilder::kRemakeFactTable)) << factTable.errorText().toStdString();
    openDialog();
    // The build lets events run, and the user presses Revalidate once more.
    control.whileBuilding = [this] {
        control.whileBuilding = nullptr;
        QTest::mouseClick(dialog->butReload, Qt::LeftButton);
    };
    QTest::mouseClick(dialog->butReload, Qt::LeftButton);
    // The inner press comes while the first is still inside createCube. Had it started a run of
    // its own, that run's calls would be in the list as well.
    EXPECT_EQ(control.calls, (QStringList{"createCube Report 000100", "createValidationSheet Report 0 1"}));
    EXPECT_FALSE(state.wizardBusy);
    EXPECT_FALSE(gone());
}

TEST_F(FrmCalcValidationTest, ClosedWhileRevalidateBuildsItGoesOnlyOnceRevalidateHasReturned)
{
    CubeBuilder factTable = builderForCube(cube(), state.selectedApp, false);
    ASSERT_TRUE(factTable.build(CubeBuilder::kRemakeFactTable)) << factTable.errorText().toStdString();
    openDialog();
    // Its deletion is due at the next yield of the build.
    control.whileBuilding = [this] { closeWhileItsHandlerRuns(dialog); };
    QTest::mouseClick(dialog->butReload, Qt::LeftButton);
    // The hook closes the dialog before the call is recorded, hence restoreForm comes first.
    // createValidationSheet must be absent, and the busy flag must still be cleared although the
    // dialog has closed.
    EXPECT_EQ(control.calls, (QStringList{"restoreForm", "createCube Report 000100"}))
        << "nothing is checked";
    EXPECT_TRUE(gone());
    EXPECT_FALSE(state.wizardBusy);
}

TEST_F(FrmCalcValidationTest, CloseClosesTheCopyAndRedrawsTheRulesAndTheCloseBoxDoesNeither)
{
    openDialog();
    QTest::mouseClick(dialog->butClose, Qt::LeftButton);
    EXPECT_EQ(control.calls, (QStringList{"restoreForm", "redrawSheetRules"}));
    EXPECT_TRUE(gone());
    EXPECT_EQ(application.workbooks().size(), 1u);

    // The Close button took the first copy's workbook with it, so the close box needs a fresh one,
    // which is expected to stay open and active.
    makeCopy();
    control.calls.clear();
    openDialog();
    dialog->close();
    EXPECT_EQ(control.calls, QStringList{"restoreForm"});
    EXPECT_TRUE(gone());
    EXPECT_EQ(application.activeSheet(), copy);
    // The dialog is deleted by now, so a selection in the remaining copy must not reach it.
    click("C4");
    EXPECT_TRUE(edited.isEmpty());
}

TEST_F(FrmCalcValidationTest, AnUnexpectedErrorClosesTheDialogWhichStillHandsBack)
{
    openDialog();
    click("C4");
    // Calling an empty std::function throws std::bad_function_call, which gives the button's
    // handler an error it does not expect.
    dialog->editRule = nullptr;
    QTest::mouseClick(dialog->butEditRule, Qt::LeftButton);
    EXPECT_TRUE(gone());
    ASSERT_NE(context.crashDialog(), nullptr);
    EXPECT_EQ(context.crashDialog()->details().errModName, "frmCalcValidation");
    EXPECT_EQ(control.calls, QStringList{"restoreForm"});
    context.crashDialog()->close();
}

} // namespace
} // namespace quorlin
