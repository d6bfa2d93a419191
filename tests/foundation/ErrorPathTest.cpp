#include "foundation/ErrorPath.h"

#include "CrashFixture.h"
#include "foundation/AddressString.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/ReportRange.h"
#include "foundation/UpdateLock.h"
#include "foundation/WaitCursor.h"
#include "platform/sheet/Application.h"
#include "platform/system/Error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QScopedValueRollback>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <system_error>

namespace quorlin {
namespace {

using ErrorPathTest = CrashFixture;

/// A dialog whose button handler fails, and which notes what it saw as it closed.
class CaptureDialog : public QDialog {
public:
    explicit CaptureDialog(ErrorContext& context) : m_context(context) {}

    void butOK_Click()
    {
        m_errorPath.run([] { throw Error("CubeStore", "The cube store is full.", 28); });
    }

    bool closed = false;
    bool reportOpenWhenClosed = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closed = true;
        reportOpenWhenClosed = m_context.crashDialog() && m_context.crashDialog()->isVisible();
        QDialog::closeEvent(event);
    }

private:
    ErrorContext& m_context;
    ErrorPath m_errorPath{m_context, "frmGetExcelSheets", Closer::dialog(*this)};
};

int failingCount(ErrorContext& errors)
{
    int result = 0;
    ErrorPath(errors, "global").run([&] {
        result = 7;
        throw std::out_of_range("row 0 lies outside the sheet");
    });
    return result;
}

TEST_F(ErrorPathTest, ADialogsProcedureClosesTheDialogBeforeTheReportShows)
{
    CaptureDialog dialog(context);
    dialog.show();
    dialog.butOK_Click();

    EXPECT_TRUE(dialog.closed);
    EXPECT_FALSE(dialog.reportOpenWhenClosed);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(context.crashDialog(), nullptr);
    EXPECT_TRUE(context.crashDialog()->isVisible());
    EXPECT_FALSE(context.crashDialog()->isModal());
    EXPECT_TRUE(state.errorReported);

    const ErrorDetails& details = context.crashDialog()->details();
    EXPECT_EQ(details.errModName, "frmGetExcelSheets");
    EXPECT_EQ(details.errProcName, "void quorlin::{anonymous}::CaptureDialog::butOK_Click()");
    EXPECT_EQ(details.OQErrDescription, "The cube store is full.");
    EXPECT_EQ(details.OQErrNumber, 0);
    EXPECT_EQ(details.OQErrSource, "CubeStore");
    EXPECT_EQ(details.OQErrLastDllError, 28);
}

TEST_F(ErrorPathTest, AnEmbeddedControlsProcedureClosesTheWindowThatHoldsIt)
{
    QWidget container;
    auto* control = new QWidget(&container);
    QWidget bystander;
    container.show();
    bystander.show();

    ErrorPath(context, "HVVantricCtrl", Closer::containerOf(*control)).run([] {
        throw std::runtime_error("x");
    });

    EXPECT_FALSE(container.isVisible());
    EXPECT_TRUE(bystander.isVisible());
    EXPECT_TRUE(context.crashDialog()->isVisible());
    EXPECT_EQ(context.crashDialog()->details().errModName, "HVVantricCtrl");
}

TEST_F(ErrorPathTest, ASharedFunctionClosesNothingAndItsCallerGoesOnWithWhatItHeld)
{
    QWidget window;
    window.show();

    EXPECT_EQ(failingCount(context), 7);
    EXPECT_TRUE(window.isVisible());
    const ErrorDetails& details = context.crashDialog()->details();
    EXPECT_EQ(details.errModName, "global");
    EXPECT_EQ(details.errProcName, "int quorlin::{anonymous}::failingCount(quorlin::ErrorContext&)");
    EXPECT_EQ(details.OQErrSource, "std::out_of_range");
    EXPECT_EQ(details.OQErrDescription, "row 0 lies outside the sheet");

    // A function that had not assigned its result returns its type's empty value.
    const ErrorPath global(context, "global");
    EXPECT_EQ(global.run([]() -> QString { throw 1; }), QString());
    EXPECT_EQ(global.run([]() -> bool { throw 1; }), false);
    EXPECT_EQ(global.run([]() -> QWidget* { throw 1; }), nullptr);
    EXPECT_EQ(global.run([] { return 5; }), 5);
}

TEST_F(ErrorPathTest, TheRangeHelpersReportTheirOwnErrorsAndGiveTheirEmptyResult)
{
    Application spreadsheet;
    WorkbookData report;
    report.sheets.emplace_back().name = "North";
    spreadsheet.add(std::move(report));
    state.excelApp = &spreadsheet;
    QWidget window;
    window.show();

    EXPECT_TRUE(stringToRange(state, "A1,Nowhere!B2").isNull());
    EXPECT_TRUE(state.errorReported);
    EXPECT_TRUE(window.isVisible()) << "a shared function closes nothing";
    const ErrorDetails& details = context.crashDialog()->details();
    EXPECT_EQ(details.errModName, "global");
    EXPECT_TRUE(details.errProcName.contains("stringToRange(")) << details.errProcName.toStdString();

    state.errorReported = false;
    EXPECT_FALSE(isValidRange(state, "Nowhere!B2"));
    EXPECT_FALSE(state.errorReported) << "the test of a text reports nothing";
    EXPECT_FALSE(makeDataRangeForSheet(state, "North")) << "no cube";
    EXPECT_TRUE(context.crashDialog()->details().errProcName.contains("makeDataRangeForSheet("));
}

TEST_F(ErrorPathTest, TheDetailsSayWhatWasThrown)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString description;
        QString source;
        int lastDllError;
    };
    const Case cases[] = {
        {"our own error", [] { throw Error("CubeBuilder", "No cube name.", 0); }, "No cube name.",
         "CubeBuilder", 0},
        {"a system error",
         [] {
             throw std::system_error(std::make_error_code(std::errc::permission_denied), "open Sales.cub");
         },
         QString::fromStdString(
             std::system_error(std::make_error_code(std::errc::permission_denied), "open Sales.cub").what()),
         "generic", EACCES},
        {"a library's exception", [] { throw std::bad_function_call(); }, "bad_function_call",
         "std::bad_function_call", 0},
        {"anything else", [] { throw 42; }, "An exception of type int was thrown.", "int", 0},
    };
    const ErrorPath global(context, "global");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        global.run(c.fail);
        const ErrorDetails& details = context.crashDialog()->details();
        EXPECT_EQ(details.OQErrDescription, c.description);
        EXPECT_EQ(details.OQErrSource, c.source);
        EXPECT_EQ(details.OQErrLastDllError, c.lastDllError);
        EXPECT_EQ(details.OQErrNumber, 0);
    }
}

TEST_F(ErrorPathTest, WhileAModalDialogIsOpenTheReportIsModalAndTheFlagFollowsItsClose)
{
    QDialog prompt;
    prompt.setModal(true);
    prompt.show();
    bool sawModalReport = false;
    bool flagWhileOpen = true;
    QTimer::singleShot(0, [&] {
        FrmErrorHand* report = context.crashDialog();
        sawModalReport = report && report->isVisible() && QApplication::activeModalWidget() == report;
        flagWhileOpen = state.errorReported;
        if (report)
            report->close();
    });

    ErrorPath(context, "global").run([] { throw std::runtime_error("x"); });

    EXPECT_TRUE(sawModalReport);
    EXPECT_FALSE(flagWhileOpen);
    EXPECT_TRUE(state.errorReported);
    EXPECT_EQ(context.crashDialog(), nullptr) << "closed, the report is unloaded";
}

TEST_F(ErrorPathTest, ASecondErrorRefillsTheOpenReportAndOneAfterItClosedLoadsItAnew)
{
    const ErrorPath global(context, "global");
    global.run([] { throw std::runtime_error("first"); });
    FrmErrorHand* first = context.crashDialog();
    global.run([] { throw std::runtime_error("second"); });
    EXPECT_EQ(context.crashDialog(), first);
    EXPECT_EQ(first->details().OQErrDescription, "second");

    first->close();
    EXPECT_EQ(context.crashDialog(), nullptr);
    deleteLater();
    global.run([] { throw std::runtime_error("third"); });
    ASSERT_NE(context.crashDialog(), nullptr);
    EXPECT_EQ(context.crashDialog()->details().OQErrDescription, "third");
}

TEST_F(ErrorPathTest, TheNextActivationAfterAReportIsSkippedOnce)
{
    EXPECT_FALSE(skipActivationAfterError(state));
    ErrorPath(context, "global").run([] { throw 1; });
    ErrorPath(context, "global").run([] { throw 2; });
    EXPECT_TRUE(skipActivationAfterError(state));
    EXPECT_FALSE(state.errorReported);
    EXPECT_FALSE(skipActivationAfterError(state));
}

TEST_F(ErrorPathTest, FlagsCursorsAndUpdateLocksAreRestoredAsTheErrorLeaves)
{
    Application excel;
    QWidget window;
    QWidget outerWindow;
    const UpdateLock outer(outerWindow);

    ErrorPath(context, "HVVantricCtrl").run([&] {
        const QScopedValueRollback busy(state.wizardBusy, true);
        const WaitCursor wait(&excel);
        const UpdateLock lock(window);
        throw Error("CubeBuilder", "The build failed.");
    });

    EXPECT_FALSE(state.wizardBusy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(excel.cursor(), Application::Cursor::Default);
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_TRUE(outerWindow.updatesEnabled()) << "the report releases a lock that its caller still holds";
}

} // namespace
} // namespace quorlin
