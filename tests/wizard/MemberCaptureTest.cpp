/*
 * Checks how the wizard takes dimension members from workbook sheets, mostly by clicking the
 * controls a user would. The click on a page's butGet minimizes the wizard and opens a sheet
 * picker; the picker's OK leads to a range dialog, or with chkSheetName ticked straight to the
 * members; the end restores the wizard and refills the page's editor. The fixture keeps the
 * workbook and two signal spies as shared state, which stay null until a test calls
 * startWithReport. Checks that the picker is gone come after deferred deletions have been flushed,
 * since no event loop runs in between.
 */
#include "wizard/MemberCapture.h"

#include "TextWorkbook.h"
#include "WizardFixture.h"
#include "dialogs/FrmWorksheets.h"
#include "dialogs/MemberRangeDialog.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "wizard/pages/DimensionPage.h"
#include "wizard/pages/ModePage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace quorlin {
namespace {

/// A wizard with a report open: labels down column A of "North" and of "South".
class MemberCaptureTest : public WizardFixture {
protected:
    // Call this before the other helpers and before reading the spies. The workbook is added
    // before the wizard starts, and the spies are attached last, so signals sent while the wizard
    // starts are not counted.
    HVVantricCtrl& startWithReport()
    {
        book = spreadsheet.add(textWorkbook({
            {"North", {{"A2", "Sales"}, {"A3", "Costs"}, {"A4", "Margin"}}},
            {"South", {{"A2", "Returns"}}},
        }));
        HVVantricCtrl& wizard = startWizard();
        wizard.modePage().OptionExcel->setChecked(true);
        minimized = std::make_unique<QSignalSpy>(&wizard, &HVVantricCtrl::minimizeForm);
        restored = std::make_unique<QSignalSpy>(&wizard, &HVVantricCtrl::restoreForm);
        return wizard;
    }

    // Valid only while a capture is under way: after the click on butGet and until the picker's
    // deferred deletion has run.
    FrmWorksheets& picker() const
    {
        FrmWorksheets* picker = control->memberCapture().picker();
        EXPECT_TRUE(picker);
        return *picker;
    }

    // Sets the state of each row, not just of the wanted ones, so a sheet selected beforehand is
    // deselected unless it is named. A name that is not in the list is ignored without a failure.
    void choose(const QStringList& sheets) const
    {
        for (int row = 0; row < picker().lstSheets->count(); ++row) {
            QListWidgetItem* item = picker().lstSheets->item(row);
            item->setSelected(sheets.contains(item->text()));
        }
    }

    // Stands for the user marking cells while a range dialog waits. The parsed address is
    // dereferenced at once, so it must be a valid rectangle such as "A2:A4".
    void select(const QString& sheet, const QString& address) const
    {
        const CellRect area = *parseRectAddress(address);
        book->sheet(sheet)->select({area}, area.topLeft());
    }

    /// The rows that the editor shows at its top level, once it has fetched them.
    static int shownRows(const HVDimEditCtrl& editor)
    {
        // The model fetches its rows lazily and rowCount covers just those fetched so far, so a
        // single count without the loop could come out too low.
        MemberTreeModel& model = *editor.model();
        while (model.canFetchMore({}))
            model.fetchMore({});
        return model.rowCount();
    }

    // Members are numbered from 1, hence the bounds. The names keep the order of the hierarchy, so
    // comparing the lists checks the order of capture too.
    static QStringList memberNames(const Dimension& dimension)
    {
        QStringList names;
        for (int i = 1; i <= dimension.hierarchy(1)->memberCount(); ++i)
            names << dimension.hierarchy(1)->member(i)->name();
        return names;
    }

    Workbook* book = nullptr;
    std::unique_ptr<QSignalSpy> minimized;
    std::unique_ptr<QSignalSpy> restored;
};

// Uses its own spies because startWithReport, which would fill those of the fixture, also opens a
// workbook.
TEST_F(MemberCaptureTest, WithoutAWorkbookTheCaptureHandsStraightBack)
{
    HVVantricCtrl& wizard = startWizard();
    wizard.modePage().OptionExcel->setChecked(true);
    QSignalSpy minimizedSpy(&wizard, &HVVantricCtrl::minimizeForm);
    QSignalSpy restoredSpy(&wizard, &HVVantricCtrl::restoreForm);
    wizard.setCurrentStep(3);

    QTest::mouseClick(wizard.measuresPage().butGet, Qt::LeftButton);
    // One click must give both signals: a capture that cannot begin still has to bring the wizard
    // back, or the user would be left with a minimized form.
    EXPECT_EQ(minimizedSpy.count(), 1);
    EXPECT_EQ(restoredSpy.count(), 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "You must have a workbook open to select members");
    EXPECT_EQ(prompts.messages[0].title, "Error");
    EXPECT_EQ(wizard.memberCapture().rangeDialogKind(), 1);
    EXPECT_FALSE(wizard.memberCapture().picker());
    EXPECT_FALSE(wizard.cubeChangesMade());
}

// One capture run. Step 3 is the measures page and step 4 the time page; the expected dialog kind
// depends on that page and on whether one sheet or several are chosen.
struct CaptureCase {
    const char* name;
    int step;
    QStringList sheets;
    MemberRangeKind dialog;
    /// The multi-sheet dialog reads the range of the sheet it selected on from every chosen sheet.
    QStringList members;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CaptureCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const CaptureCase& c, std::ostream* os)
{
    *os << c.name;
}

class EachCaptureTest : public MemberCaptureTest, public testing::WithParamInterface<CaptureCase> {};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Captures, EachCaptureTest,
                         testing::Values(CaptureCase{"MeasuresFromOneSheet",
                                                     3,
                                                     {"North"},
                                                     MemberRangeKind::MeasuresSingle,
                                                     {"Sales", "Costs", "Margin"}},
                                         CaptureCase{"TimeFromTwoSheets",
                                                     4,
                                                     {"North", "South"},
                                                     MemberRangeKind::Time,
                                                     {"Sales", "Costs", "Margin", "Returns"}}),
                         [](const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });

TEST_P(EachCaptureTest, TheButtonLeadsThroughPickerAndRangeDialogBackToThePagesEditor)
{
    const CaptureCase& c = GetParam();
    HVVantricCtrl& wizard = startWithReport();
    wizard.setCurrentStep(c.step);
    DimensionPage& page = c.step == 3 ? wizard.measuresPage() : wizard.timePage();
    Dimension* dimension = page.dimension();
    ASSERT_TRUE(dimension);

    QTest::mouseClick(page.butGet, Qt::LeftButton);
    EXPECT_EQ(minimized->count(), 1);
    EXPECT_EQ(restored->count(), 0);
    EXPECT_TRUE(picker().isVisible());
    // Pages start at step 3 and dimensions at 1: the measures page gives 3 - 2 = 1, the time page
    // 4 - 2 = 2.
    EXPECT_EQ(picker().selectedDim, c.step - 2);
    // The cube counts as changed from the click on, before a single member has been captured.
    EXPECT_TRUE(wizard.cubeChangesMade());

    choose(c.sheets);
    QTest::mouseClick(picker().butWSOk, Qt::LeftButton);
    // Hidden but still there: picker() would fail here if the picker had already been deleted. It
    // goes only with the deferred deletions below.
    EXPECT_FALSE(picker().isVisible());
    MemberRangeDialog* dialog = wizard.memberCapture().existingRangeDialog(c.dialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());

    // Only North is marked. In the time case A2:A4 is read from South as well, where A2 alone
    // holds text, so "Returns" follows North's three names and the two blank cells add nothing.
    select("North", "A2:A4");
    QTest::mouseClick(dialog->findChild<QPushButton*>("butNewList"), Qt::LeftButton);
    // deleteLater only posts an event, and a test body does not return to an event loop, so the
    // deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(memberNames(*dimension), c.members);
    EXPECT_EQ(restored->count(), 1);
    EXPECT_EQ(minimized->count(), 1);
    // Reading the dialog after the deletions is intended: unlike the picker, a range dialog is
    // hidden at the end of a capture and not deleted.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(wizard.memberCapture().picker());
    EXPECT_EQ(page.editor->dimension(), dimension);
    EXPECT_EQ(shownRows(*page.editor), c.members.size());
    EXPECT_TRUE(page.tabs->isTabEnabled(1));
    EXPECT_FALSE(errors.crashDialog());
}

TEST_F(MemberCaptureTest, SheetNamesReplaceTheMembersWithoutOfferingARangeDialog)
{
    HVVantricCtrl& wizard = startWithReport();
    wizard.setCurrentStep(3);
    Dimension* measures = wizard.measuresPage().dimension();
    // A member from before the capture; its absence from the result shows that sheet names replace
    // the list and are not appended to it.
    measures->hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Old", "Old"));

    QTest::mouseClick(wizard.measuresPage().butGet, Qt::LeftButton);
    choose({"North", "South"});
    picker().chkSheetName->setChecked(true);
    QTest::mouseClick(picker().butWSOk, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(memberNames(*measures), QStringList({"North", "South"}));
    EXPECT_EQ(restored->count(), 1);
    EXPECT_FALSE(wizard.memberCapture().picker());
    // Two chosen sheets ask for the kind Measures, not MeasuresSingle. The dialog object exists by
    // now but has not been left on screen.
    const MemberRangeDialog* dialog = wizard.memberCapture().existingRangeDialog(MemberRangeKind::Measures);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(shownRows(*wizard.measuresPage().editor), 2);
    EXPECT_FALSE(errors.crashDialog());
}

// existingRangeDialog just looks a dialog up, so null for the four kinds shows that restoring
// without a capture created none.
TEST_F(MemberCaptureTest, RestoreDimensionBeforeAnyCaptureOnlyHidesThePicker)
{
    HVVantricCtrl& wizard = startWithReport();
    wizard.restoreDimension();
    for (const auto kind : {MemberRangeKind::Measures, MemberRangeKind::MeasuresSingle, MemberRangeKind::Time,
                            MemberRangeKind::TimeSingle})
        EXPECT_FALSE(wizard.memberCapture().existingRangeDialog(kind));
    EXPECT_FALSE(errors.crashDialog());
}

TEST_F(MemberCaptureTest, ACaptureThatLeavesNoMembersDisablesTheLevelsTab)
{
    HVVantricCtrl& wizard = startWithReport();
    wizard.setCurrentStep(4);
    DimensionPage& page = wizard.timePage();
    Member* member =
        page.dimension()->hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Jan", "Jan"));
    // The member was put into the cube directly, past the editor, so the signal that enables the
    // levels tab is sent by hand. The assertion after it makes sure the tab has something to lose.
    emit page.editor->memberAdded(member);
    ASSERT_TRUE(page.tabs->isTabEnabled(1));

    page.dimension()->hierarchy(1)->clear();
    // Calls the callback that ends a time capture directly, with the hierarchy already emptied, so
    // picker and range dialog are not needed.
    wizard.callbacks().restoreTime();
    EXPECT_FALSE(page.tabs->isTabEnabled(1));
    EXPECT_EQ(shownRows(*page.editor), 0);
    EXPECT_FALSE(errors.crashDialog());
}

TEST_F(MemberCaptureTest, EndingTheWizardClosesAnOpenCapture)
{
    HVVantricCtrl& wizard = startWithReport();
    wizard.setCurrentStep(3);
    QTest::mouseClick(wizard.measuresPage().butGet, Qt::LeftButton);
    choose({"North"});
    QTest::mouseClick(picker().butWSOk, Qt::LeftButton);
    MemberRangeDialog* dialog = wizard.memberCapture().existingRangeDialog(MemberRangeKind::MeasuresSingle);
    ASSERT_TRUE(dialog && dialog->isVisible());

    // Answers prompts with true so that a question raised by Cancel does not keep the wizard open.
    prompts.answer = [](const Message&) { return true; };
    wizard.butCancel_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(results->count(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(wizard.memberCapture().picker());
}

} // namespace
} // namespace quorlin
