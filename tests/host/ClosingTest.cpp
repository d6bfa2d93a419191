/*
 * Closes the report, a result dialog or the wizard itself at awkward moments, and expects a plain
 * message, no crash dialog and no dialog left that still acts on what has gone. The fixture joins
 * spreadsheet, workbook window and wizard, and verify() starts a check with a click that returns
 * once the check is over. An OnShow object acts from inside that click, when a progress dialog
 * appears or hides. The tests run no event loop of their own, so they deliver deferred deletions
 * by hand before they look at what has been deleted.
 */
#include "build/FrmDataVerification.h"
#include "build/ReportCells.h"
#include "build/ValidationSheet.h"
#include "foundation/ErrorContext.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SettingsStore.h"
#include "foundation/SharedState.h"
#include "host/WizardWindow.h"
#include "host/WorkbookWindow.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "rules/FrmCalcEditor.h"
#include "rules/FrmCalcValidation.h"
#include "support/CubeFixture.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"
#include "support/SheetFixture.h"
#include "wizard/HVVantricCtrl.h"
#include "wizard/pages/CalculationTree.h"
#include "wizard/pages/DataPage.h"
#include "wizard/pages/ReportRangePanel.h"
#include "wizard/pages/RulesPage.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quorlin {
namespace {

/// Runs `act` once, when a window of that object name is first shown (or first gets an event of `type`).
class OnShow : public QObject {
public:
    OnShow(const char* name, std::function<void()> act, QEvent::Type type = QEvent::Show)
        : m_name(name), m_act(std::move(act)), m_type(type)
    {
        // A filter on the application object sees the events of all windows, including dialogs
        // that do not exist yet.
        qApp->installEventFilter(this);
    }
    ~OnShow() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The action is taken out before it runs: closing a window from it can send further events
        // through this filter, and those must find nothing left to run. It runs before the window
        // itself gets the event.
        if (m_act && event->type() == m_type && watched->objectName() == m_name)
            std::exchange(m_act, nullptr)();
        // False lets the event go on to its receiver, so the dialog still shows or hides as usual.
        return false;
    }

private:
    QString m_name;
    std::function<void()> m_act;
    QEvent::Type m_type;
};

/// The host as the program puts it together: the workbook window over the report "Report.xlsx", and the
/// wizard's window beside it on the data page, over a cube of measures Sales and Costs by periods Jan and
/// Feb captured on the sheet South:
///
///     A       B     C     D
///   1         Jan   Feb
///   2 Sales   10    20    7        D2 lies under no period, and takes Feb's: its check finds a mismatch
///   3 Costs   4     5
class ClosingTest : public testing::Test {
protected:
    ClosingTest()
    {
        // Comes before the settings are written, so that they land in the temporary folder and not
        // in the user's own file.
        setUserSettingsPath(folder.filePath("settings.ini"));
        QDir(folder.path()).mkdir("app");
        fWriteValue(userRoot, defaultsKey, "ApplicationDir", "S", folder.filePath("app") + "/");
        openReport();
        window.show();
        wizard = std::make_unique<WizardWindow>(state, errors, prompts, spreadsheet, &window);
        wizard->open();

        state.theCube = southSalesCube();
        control().setCurrentStep(6);
        // Drops the messages of the set-up, since a test may compare the whole list with the one
        // message it expects.
        prompts.takeTexts();
    }
    ~ClosingTest() override
    {
        // The wizard goes while the window, spreadsheet and error context it was given still
        // exist, and deletions it deferred are carried out before they go too. If a test has
        // already reset it, this line does nothing.
        wizard.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setUserSettingsPath(QString());
    }

    Workbook* openReport()
    {
        WorkbookData data;
        data.strings = {"Jan", "Feb", "Sales", "Costs"};
        // The arguments are row, column and value. For a text the value is an index into the
        // strings above, so textAt(2, 1, 2) puts "Sales" in A2.
        data.sheets.push_back(sheetNamed("South", {textAt(1, 2, 0), textAt(1, 3, 1), textAt(2, 1, 2),
                                                   numberAt(2, 2, 10), numberAt(2, 3, 20), numberAt(2, 4, 7),
                                                   textAt(3, 1, 3), numberAt(3, 2, 4), numberAt(3, 3, 5)}));
        report = spreadsheet.add(std::move(data), "Report.xlsx");
        return report;
    }

    // Dereferences the wizard, so it must not be called once a test has reset it.
    HVVantricCtrl& control() { return *wizard->control(); }
    /// Verifies the data of South over A1:D3, or with `calculations` its calculations over A1:C3.
    void verify(bool calculations = false)
    {
        ReportRangePanel& panel =
            calculations ? *control().rulesPage().verification : *control().dataPage().panel;
        panel.pickEntry(panel.rowOf("South"));
        panel.chooseSheet();
        // Set after the sheet is chosen, so that this range is the one in force at the click. The
        // range for calculations stops at column C and so leaves out the mismatch in D2.
        panel.rangeBox->setText(calculations ? "$A$1:$C$3" : "$A$1:$D$3");
        QTest::mouseClick(panel.verifyButton, Qt::LeftButton);
    }
    void expectNoCrashReport()
    {
        EXPECT_EQ(errors.crashDialog(), nullptr);
        if (errors.crashDialog())
            ADD_FAILURE() << errors.crashDialog()->details().OQErrDescription.toStdString();
    }

    // Members are destroyed from last to first: the folder outlasts whatever uses its files, and
    // prompts and state outlast the error context built on them.
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext errors{state, prompts};
    Application spreadsheet;
    WorkbookWindow window{spreadsheet, prompts};
    std::unique_ptr<WizardWindow> wizard;
    // The report opened last. Closing it does not reset this pointer, so openReport() has to run
    // before it is used again.
    Workbook* report = nullptr;
};

TEST_F(ClosingTest, TheReportClosedWhileItLoadsOrIsCheckedEndsTheRunWithAPlainMessage)
{
    struct Case {
        const char* progressDialog;
        QString says;
    };
    const Case cases[] = {
        {"frmDataLoadProgress",
         "South could not be found.  Please select the correct workbook and try again"},
        {"frmValidSheetProgress", "The report or its copy was closed while the data was checked."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progressDialog);
        // Lives for one round of the loop, so the filter for the first dialog is gone when the
        // second case runs. The report is closed in the middle of verify().
        const OnShow closeReport(c.progressDialog, [this] { report->close(); });
        verify();
        const QStringList said = prompts.takeTexts();
        EXPECT_TRUE(said.contains(c.says)) << said.join(" | ").toStdString();
        expectNoCrashReport();
        EXPECT_FALSE(control().dataVerificationDialog());
        // A run that ends early must still clear the busy flag.
        EXPECT_FALSE(state.wizardBusy);
        EXPECT_TRUE(spreadsheet.workbooks().empty()) << "nor is a copy left behind";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openReport();
    }
}

TEST_F(ClosingTest, AResultDialogOutlivesItsReportAndEndsWithTheWizard)
{
    verify();
    ASSERT_TRUE(control().dataVerificationDialog());
    // The check leaves its copy of the sheet active, and the dialog follows the selection there
    // rather than on the report.
    Worksheet* copy = spreadsheet.activeSheet();
    ASSERT_EQ(copy->name(), validationSheetName);
    Workbook* other = spreadsheet.add(WorkbookData(), "Other.xlsx");
    report->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A selection in an unrelated workbook comes first; the dialog must then show C2 of the copy,
    // with its two labels, Feb and Sales.
    other->sheets().front()->cells(2, 2).select();
    copy->activate();
    copy->cells(2, 3).select();
    FrmDataVerification& dialog = *control().dataVerificationDialog();
    EXPECT_EQ(dialog.lblCurrentCoords->text(), "Selected Cell Information ($C$2)");
    EXPECT_EQ(dialog.lstMembers->count(), 2) << "its labels read from the copy";
    // Reloading needs South itself, which went with the report, so it ends in a message and leaves
    // the dialog open.
    QTest::mouseClick(dialog.butReload, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(), QStringList{sheetNotFoundMessage("South")});
    expectNoCrashReport();
    EXPECT_TRUE(control().dataVerificationDialog());

    // Cancel, as from the wizard's close box, closes its dialogs.
    prompts.answer = [](const Message&) { return true; };
    wizard->open();
    QTest::mouseClick(control().buttons().cancel, Qt::LeftButton);
    EXPECT_FALSE(wizard->running());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(control().dataVerificationDialog());
    // With the dialog deleted, a further selection must find no handler that still refers to it.
    other->sheets().front()->cells(3, 3).select();
    wizard->open();
    EXPECT_TRUE(wizard->running()) << "a new wizard starts";
}

TEST_F(ClosingTest, AResultDialogClosedWhileTheNextCheckRunsGivesWayToANewOne)
{
    prompts.answer = [](const Message&) { return true; };
    for (const bool calculations : {false, true}) {
        SCOPED_TRACE(calculations);
        if (calculations)
            control().setCurrentStep(7);
        // Asks the control anew at each call, because the second check puts another dialog in the
        // place of the first.
        const auto dialog = [&]() -> QWidget* {
            if (calculations)
                return control().calcValidationDialog();
            return control().dataVerificationDialog();
        };
        verify(calculations);
        // A QPointer turns null when its widget is deleted, which is how the test sees the old
        // dialog go.
        const QPointer<QWidget> first = dialog();
        ASSERT_TRUE(first);
        // Back on the report, from the copy that the dialog shows, the user checks the sheet again.
        report->activate();
        {
            // Closed as the next check ends, the old dialog is deleted only once control is back in the
            // event loop.
            const OnShow closeFirst(
                "frmValidSheetProgress", [&] { first->close(); }, QEvent::Hide);
            verify(calculations);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(first);
        // The late deletion of the old dialog must not make the control forget the new one.
        ASSERT_TRUE(dialog());
        EXPECT_TRUE(dialog()->isVisible());
        expectNoCrashReport();
    }
}

TEST_F(ClosingTest, TheWizardGoneWithItsDialogsOpenLeavesNoneActingOnIt)
{
    prompts.answer = [](const Message&) { return true; };
    verify();
    ASSERT_TRUE(control().dataVerificationDialog());
    const QPointer<QWidget> dataDialog = control().dataVerificationDialog();
    control().setCurrentStep(7);
    verify(true);
    ASSERT_TRUE(control().calcValidationDialog());
    const QPointer<QWidget> calcDialog = control().calcValidationDialog();
    CalculationTree& tree = *control().rulesPage().trvCube;
    // A disabled action ignores trigger(), so it is enabled here whatever the tree's selection
    // allows.
    tree.mnuCustom->setEnabled(true);
    tree.mnuCustom->trigger();
    ASSERT_TRUE(tree.calcEditor());
    const QPointer<FrmCalcEditor> editor = tree.calcEditor();
    EXPECT_FALSE(editor->testAttribute(Qt::WA_QuitOnClose)) << "the program ends with the workbook window";

    wizard.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dataDialog);
    EXPECT_FALSE(calcDialog);
    EXPECT_FALSE(editor);
    // Selecting a cell in the workbooks that remain would wake any handler that a dialog had left
    // connected.
    for (const auto& workbook : spreadsheet.workbooks())
        workbook->sheets().front()->cells(2, 2).select();
    expectNoCrashReport();
}

} // namespace
} // namespace quorlin
