/*
 * Tests the measures page (step 3) and the time page (step 4), which share the class
 * DimensionPage. Tests that hold for both run once per row of pageCases, and the time page's level
 * list, menu and dialogs have a fixture of their own. A test usually starts the wizard, puts its
 * own cube into the state if it needs one, and then enters the page with setCurrentStep(), which
 * creates or finds the dimension and binds the editor to it. The cube has to go in after the
 * start, because starting installs an untitled one. Modal dialogs are replaced by functions that
 * record what would have been shown.
 */
#include "TextWorkbook.h"
#include "WizardFixture.h"
#include "dialogs/FrmCollectiveNames.h"
#include "dialogs/NamePrompt.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/HVPropertyEditCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "wizard/pages/DimensionPage.h"
#include "wizard/pages/ModePage.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <deque>

namespace quorlin {
namespace {

class DimensionPagesTest : public WizardFixture {
protected:
    /// The wizard with the mode page's report option chosen, as pages 3 and 4 are reached.
    HVVantricCtrl& startInReportMode()
    {
        HVVantricCtrl& wizard = startWizard();
        // Only the option is set; the wizard stays on its start page, and the tests jump to their
        // page with setCurrentStep().
        wizard.modePage().OptionExcel->setChecked(true);
        return wizard;
    }
};

// What one page has to create in an empty cube, and what it says when Next is pressed without
// members.
struct PageCase {
    int step;
    DimensionType type;
    QString dimension;
    QString hierarchy;
    QString level;
    bool nonMeasures;
    QString emptyMessage;
};

const PageCase pageCases[] = {
    {3, DimensionType::Measures, "Measures", "Measures", "Measures", false, "Please enter some Measures"},
    {4, DimensionType::Time, "Periods", "Periods", "Period", true, "Please enter some time periods"},
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failing test, so it has to stay in the namespace of PageCase.
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.dimension.toStdString();
}

// Any step other than 3 gives the time page, so callers pass only 3 or 4.
DimensionPage& pageOf(HVVantricCtrl& wizard, int step)
{
    return step == 3 ? wizard.measuresPage() : wizard.timePage();
}

// Hierarchies and levels count from 1, and both have to exist before the call. The member goes
// straight into the cube and not through the page's editor, and the returned pointer does not own
// it.
Member* addMember(Dimension& dimension, const QString& name)
{
    return dimension.hierarchy(1)->level(1)->addMember(std::make_unique<Member>(name, name));
}

class EachPageTest : public DimensionPagesTest, public testing::WithParamInterface<PageCase> {};

INSTANTIATE_TEST_SUITE_P(Pages, EachPageTest, testing::ValuesIn(pageCases),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             // Becomes part of the test's name, so each dimension name in
                             // pageCases has to be unique and made of letters, digits or
                             // underscores.
                             return info.param.dimension.toStdString();
                         });

TEST_P(EachPageTest, EnteringThePageCreatesItsDimensionOnceAndBindsTheEditor)
{
    const PageCase& c = GetParam();
    HVVantricCtrl& wizard = startInReportMode();
    DimensionPage& page = pageOf(wizard, c.step);
    wizard.setCurrentStep(c.step);
    // Entering a second time has to find the dimension of the first time; a second one would make
    // the count below 2.
    wizard.setCurrentStep(c.step);

    ASSERT_EQ(state.theCube->dimensionCount(), 1);
    const Dimension* dimension = state.theCube->dimension(1);
    EXPECT_EQ(dimension->name(), c.dimension);
    EXPECT_EQ(dimension->dimensionType(), c.type);
    EXPECT_EQ(dimension->nonMeasuresFlag(), c.nonMeasures);
    ASSERT_EQ(dimension->hierarchyCount(), 1);
    EXPECT_EQ(dimension->hierarchy(1)->name(), c.hierarchy);
    ASSERT_EQ(dimension->hierarchy(1)->levelCount(), 1);
    EXPECT_EQ(dimension->hierarchy(1)->level(1)->name(), c.level);

    EXPECT_EQ(page.editor->dimension(), dimension);
    // The levels tab stays disabled as long as the dimension has no members.
    EXPECT_FALSE(page.tabs->isTabEnabled(1));
    // Only the time page shows the tab at all; on the measures page it is hidden, whatever its
    // enabled state.
    EXPECT_EQ(page.tabs->isTabVisible(1), c.step == 4);
    EXPECT_EQ(page.editor->levelsEnabled(), c.step == 4);
    if (c.step == 4) {
        EXPECT_TRUE(page.editor->flagA());
    }
    EXPECT_EQ(page.butGet->text(), "Select From Excel");
    // The trailing space belongs to the caption.
    EXPECT_EQ(page.tabs->tabText(1), "Advanced ");
    EXPECT_FALSE(errors.crashDialog());
}

TEST_P(EachPageTest, NextStaysOnThePageWithoutMembersAndOneMemberIsEnough)
{
    const PageCase& c = GetParam();
    HVVantricCtrl& wizard = startInReportMode();
    wizard.setCurrentStep(c.step);
    // Drops anything said on the way here, so the counts below cover Next alone.
    prompts.messages.clear();

    wizard.butNext_Click();
    EXPECT_EQ(wizard.currentStep(), c.step);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, c.emptyMessage);
    EXPECT_EQ(prompts.messages[0].title, "Error");
    EXPECT_EQ(prompts.messages[0].kind, Message::Kind::Error);

    addMember(*state.theCube->dimension(1), "First");
    wizard.butNext_Click();
    EXPECT_EQ(wizard.currentStep(), c.step + 1);
    // Still the one message from the first attempt: leaving the page with a member says nothing.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(DimensionPagesTest, AnExistingDimensionIsKeptAndItsMembersEnableTheLevelsTab)
{
    auto cube = std::make_unique<Cube>("Sales");
    // Named unlike the page's own default, Periods, so the test shows that an existing time
    // dimension is recognised by its type and not by its name.
    Dimension* periods = cube->addDimension(std::make_unique<Dimension>("Quarters", DimensionType::Time));
    periods->addHierarchy(std::make_unique<Hierarchy>("Quarters"))->addLevel(std::make_unique<Level>("Q"));
    addMember(*periods, "Q1");
    HVVantricCtrl& wizard = startInReportMode();
    state.theCube = std::move(cube);
    wizard.setCurrentStep(4);

    EXPECT_EQ(state.theCube->dimensionCount(), 1);
    EXPECT_EQ(wizard.timePage().editor->dimension(), periods);
    EXPECT_TRUE(wizard.timePage().tabs->isTabEnabled(1));
}

TEST_F(DimensionPagesTest, FreeFormLeavesTheMeasuresPageAloneButHidesItsLevelsTab)
{
    HVVantricCtrl& wizard = startWizard();
    wizard.modePage().OptionFree->setChecked(true);
    wizard.setCurrentStep(3);
    // In report mode the same step would have created the Measures dimension.
    EXPECT_EQ(state.theCube->dimensionCount(), 0);
    EXPECT_FALSE(wizard.measuresPage().tabs->isTabVisible(1));
    EXPECT_FALSE(wizard.measuresPage().editor->dimension());
}

TEST_F(DimensionPagesTest, PreparingReselectsTheActiveSheetsRecordedRangeOnly)
{
    Workbook* book =
        spreadsheet.add(textWorkbook({{"North", {{"A2", "Sales"}, {"A3", "Costs"}}}, {"South", {}}}));
    auto cube = std::make_unique<Cube>("Sales");
    Dimension* measures =
        cube->addDimension(std::make_unique<Dimension>("Measures", DimensionType::Measures));
    measures->addHierarchy(std::make_unique<Hierarchy>("Measures"));
    // The range is recorded with its sheet's name, so it applies only while North is the active
    // sheet.
    measures->setSheetRange({"North", "$A$2:$A$3"});
    HVVantricCtrl& wizard = startInReportMode();
    state.theCube = std::move(cube);

    // The sheet has to be active before the page is entered, since entering is what selects the
    // range.
    book->sheet("North")->activate();
    wizard.setCurrentStep(3);
    EXPECT_EQ(spreadsheet.selection().address(), "$A$2:$A$3");

    // A sheet without a recorded range keeps its selection.
    Worksheet* south = book->sheet("South");
    south->activate();
    // The second argument is the active cell as row and column: C5 is row 5, column 3.
    south->select({*parseRectAddress(u"C5")}, {5, 3});
    // The wizard is already on step 3, but setting the step again prepares the page again, this
    // time with South active.
    wizard.setCurrentStep(3);
    EXPECT_EQ(spreadsheet.selection().address(), "$C$5");
    EXPECT_FALSE(errors.crashDialog());
}

// Emits the editor's signals by hand, so the page's reaction is tested without clicking in the
// editor.
TEST_P(EachPageTest, MemberEventsFillTheDescriptionBoxWhichWritesTheCurrentMember)
{
    const PageCase& c = GetParam();
    HVVantricCtrl& wizard = startInReportMode();
    DimensionPage& page = pageOf(wizard, c.step);
    wizard.setCurrentStep(c.step);
    Dimension& dimension = *state.theCube->dimension(1);
    Member* member = addMember(dimension, "Gross");
    member->setCaption("Gross Sales");
    member->setDescription("Before returns");

    // Nothing is current yet: typing changes no description.
    QTest::keyClicks(page.edtDesc, "x");
    EXPECT_EQ(member->description(), "Before returns");

    // Stands for the text of another member, which must not be carried over to the one just added.
    page.edtDesc->setText("left over");
    emit page.editor->memberAdded(member);
    EXPECT_TRUE(page.tabs->isTabEnabled(1));
    EXPECT_TRUE(page.edtDesc->text().isEmpty());

    page.editor->setCurrentMember(member);
    emit page.editor->selectedMember(member);
    // The title is built from the caption, Gross Sales, and not from the name, Gross.
    EXPECT_EQ(page.fraDesc->title(), "Gross Sales Description");
    EXPECT_EQ(page.edtDesc->text(), "Before returns");

    // setText() leaves the cursor at the end, so the typed text is appended, and each key goes on
    // to the member's description.
    QTest::keyClicks(page.edtDesc, " and tax");
    EXPECT_EQ(member->description(), "Before returns and tax");
}

// Sets up a time dimension with the levels Year and Month and one member, 2026, in Year. That
// member matters, because without one the levels tab would be disabled.
class TimeLevelsTest : public WizardFixture {
protected:
    HVVantricCtrl& startOnTimePage()
    {
        auto cube = std::make_unique<Cube>("Sales");
        // Stays valid when the cube is moved into the state below, as only the ownership moves and
        // not the cube itself.
        periods = cube->addDimension(std::make_unique<Dimension>("Periods", DimensionType::Time));
        Hierarchy* hierarchy = periods->addHierarchy(std::make_unique<Hierarchy>("Periods"));
        hierarchy->addLevel(std::make_unique<Level>("Year"))->setDescription("Calendar year");
        hierarchy->addLevel(std::make_unique<Level>("Month"));
        addMember(*periods, "2026");
        HVVantricCtrl& wizard = startWizard();
        state.theCube = std::move(cube);
        wizard.setCurrentStep(4);
        // Takes the place of the modal prompt, which would block the test. It records the prompt
        // first and then answers with the next entry of names.
        wizard.timePage().showNamePrompt = [this](NamePrompt& prompt) {
            shownPrompts << QStringList{prompt.windowTitle(), prompt.lblInfo->text(),
                                        prompt.txtInput->text()};
            // An empty name counts as closing the prompt. Once names has run out every prompt gets
            // it, which also ends the repeated asking after a refused name.
            prompt.newName = names.empty() ? QString() : names.front();
            if (!names.empty())
                names.pop_front();
        };
        return wizard;
    }

    /// Shows the levels tab and right-clicks the entry, as the level menu is reached.
    DimensionPage& rightClickLevel(int row)
    {
        DimensionPage& page = control->timePage();
        // The tab has to be shown first: that fills the list, and entryAt() needs the entries laid
        // out.
        page.tabs->setCurrentIndex(1);
        // A press is enough to open the menu and select the entry; no release is sent.
        QTest::mousePress(page.lstLevels->viewport(), Qt::RightButton, {}, entryAt(row));
        // The menu's actions can still be triggered while it is hidden, so the tests go on without
        // an open popup.
        page.mnuTime->hide();
        return page;
    }

    static QStringList listed(const DimensionPage& page)
    {
        QStringList texts;
        for (int i = 0; i < page.lstLevels->count(); ++i)
            texts << page.lstLevels->item(i)->text();
        return texts;
    }

    // The centre of an entry in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the list itself.
    QPoint entryAt(int row) const
    {
        const DimensionPage& page = control->timePage();
        return page.lstLevels->visualItemRect(page.lstLevels->item(row)).center();
    }

    // Not owned: it belongs to the cube in the state and goes with it.
    Dimension* periods = nullptr;
    /// The answers of the name prompt in turn, then none; and each prompt as it was shown: caption, what
    /// it asked and its text.
    std::deque<QString> names;
    QList<QStringList> shownPrompts;
};

TEST_F(TimeLevelsTest, TheAdvancedTabListsTheLevelsAndShowsTheFirst)
{
    DimensionPage& page = startOnTimePage().timePage();
    page.tabs->setCurrentIndex(1);

    ASSERT_EQ(page.lstLevels->count(), 2);
    EXPECT_EQ(page.lstLevels->item(1)->text(), "Month");
    EXPECT_EQ(page.lstLevels->currentRow(), 0);
    EXPECT_EQ(page.lblLevelDesc->text(), "Year Description");
    EXPECT_EQ(page.lblLevelProperties->text(), "Year Properties");
    EXPECT_EQ(page.edtLevelDesc->text(), "Calendar year");
    EXPECT_EQ(page.propertyEditor->level(), periods->hierarchy(1)->level(1));
    // Selecting a level only shows its properties; editing them is switched on by a right-click on
    // the level.
    EXPECT_FALSE(page.propertyEditor->editEnabled());

    // A left click changes the level shown but, as checked below, still leaves its properties
    // closed to editing.
    QTest::mouseClick(page.lstLevels->viewport(), Qt::LeftButton, {}, entryAt(1));
    EXPECT_EQ(page.lblLevelDesc->text(), "Month Description");
    QTest::keyClicks(page.edtLevelDesc, "Twelve a year");
    EXPECT_EQ(periods->hierarchy(1)->level(2)->description(), "Twelve a year");
    EXPECT_FALSE(page.propertyEditor->editEnabled());
    EXPECT_FALSE(errors.crashDialog());
}

TEST_F(TimeLevelsTest, ARightClickOffersTheMenuItemsThatFitWhatLiesUnderThePointer)
{
    DimensionPage& page = startOnTimePage().timePage();
    page.tabs->setCurrentIndex(1);
    // A point 20 pixels under the last entry; the check after it makes sure that no entry lies
    // there.
    const QPoint below(5, page.lstLevels->visualItemRect(page.lstLevels->item(1)).bottom() + 20);
    ASSERT_FALSE(page.lstLevels->itemAt(below));

    QTest::mousePress(page.lstLevels->viewport(), Qt::RightButton, {}, entryAt(1));
    EXPECT_TRUE(page.mnuTime->isVisible());
    EXPECT_TRUE(page.mnuTimeDeleteLevel->isEnabled());
    EXPECT_TRUE(page.mnuTimeRenameLevel->isEnabled());
    // The right-click also selects the entry, so the menu items act on the level under the
    // pointer.
    EXPECT_EQ(page.lstLevels->currentRow(), 1);
    EXPECT_EQ(page.lblLevelProperties->text(), "Month Properties");
    EXPECT_EQ(page.propertyEditor->level(), periods->hierarchy(1)->level(2));
    EXPECT_TRUE(page.propertyEditor->editEnabled());
    page.mnuTime->hide();

    QTest::mousePress(page.lstLevels->viewport(), Qt::RightButton, {}, below);
    EXPECT_TRUE(page.mnuTime->isVisible());
    EXPECT_TRUE(page.mnuTimeAddLevel->isEnabled());
    // With no entry under the pointer there is nothing to delete or rename, but a level can still
    // be added.
    EXPECT_FALSE(page.mnuTimeDeleteLevel->isEnabled());
    EXPECT_FALSE(page.mnuTimeRenameLevel->isEnabled());
    EXPECT_FALSE(page.propertyEditor->editEnabled());
    // The level shown stays until another is.
    EXPECT_EQ(page.lblLevelProperties->text(), "Month Properties");
    page.mnuTime->hide();
}

TEST_F(TimeLevelsTest, AddLevelRefusesANameOfTheHierarchyAndListsTheNewLevelLast)
{
    startOnTimePage();
    DimensionPage& page = rightClickLevel(0);
    // Month is taken, so it is refused and the prompt comes again; Quarter is then accepted. That
    // makes two prompts and one message.
    names = {"Month", "Quarter"};
    page.mnuTimeAddLevel->trigger();

    EXPECT_EQ(shownPrompts, QList<QStringList>(2, {"Add New Level", "Add Level", ""}));
    EXPECT_EQ(prompts.takeTexts(), QStringList{"A Level called Month already exists"});
    EXPECT_EQ(periods->hierarchy(1)->levelCount(), 3);
    EXPECT_EQ(listed(page), QStringList({"Year", "Month", "Quarter"}));
    EXPECT_EQ(page.lblLevelDesc->text(), "Year Description") << "the refilled list shows its first level";

    // Closing the prompt without a name adds nothing.
    page.mnuTimeAddLevel->trigger();
    EXPECT_EQ(periods->hierarchy(1)->levelCount(), 3);
    EXPECT_TRUE(prompts.takeTexts().isEmpty());
    EXPECT_FALSE(errors.crashDialog());
}

TEST_F(TimeLevelsTest, RenameLevelRefusesTakenNamesAndRenamesTheEntry)
{
    startOnTimePage();
    DimensionPage& page = rightClickLevel(1);
    // The level's own name counts as taken too. Month and Year are refused and Monthly is
    // accepted, which makes three prompts and two messages.
    names = {"Month", "Year", "Monthly"};
    page.mnuTimeRenameLevel->trigger();

    ASSERT_EQ(shownPrompts.size(), 3);
    EXPECT_EQ(shownPrompts[0], QStringList({"Rename Level", "Rename Level", "Month"}));
    EXPECT_EQ(prompts.takeTexts(),
              QStringList({"A Level called Month already exists", "A Level called Year already exists"}));
    EXPECT_EQ(periods->hierarchy(1)->level(2)->name(), "Monthly");
    EXPECT_EQ(listed(page), QStringList({"Year", "Monthly"}));
    // Unlike after adding, where the first level is shown, the renamed level stays the one on
    // display.
    EXPECT_EQ(page.lblLevelDesc->text(), "Monthly Description");

    // Without a selected entry nothing is asked, but the details are still shown.
    page.lstLevels->clearSelection();
    page.mnuTimeRenameLevel->trigger();
    EXPECT_EQ(shownPrompts.size(), 3);
}

TEST_F(TimeLevelsTest, DeleteLevelAsksAndOnYesTakesItsMembersAndRebindsTheEditor)
{
    startOnTimePage();
    // A child of a Year member lands in the next level, Month, which the check below confirms
    // before that level is deleted.
    periods->memberByName("2026")->addChild(std::make_unique<Member>("Jan"));
    ASSERT_EQ(periods->hierarchy(1)->level(2)->memberCount(), 1);
    DimensionPage& page = rightClickLevel(1);

    prompts.answer = [](const Message&) { return false; };
    // Emptied so that the check after No can tell a label that was written again from one that was
    // never touched.
    page.lblLevelDesc->clear();
    page.mnuTimeDeleteLevel->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "WARNING");
    EXPECT_EQ(prompts.messages[0].text,
              "Are you sure you want to delete the level Month? \r\n\r\nThis will delete "
              "all child levels and all members\r\nin the deleted levels");
    EXPECT_EQ(periods->hierarchy(1)->levelCount(), 2);
    EXPECT_EQ(page.lblLevelDesc->text(), "Month Description") << "No still shows the level again";

    prompts.answer = [](const Message&) { return true; };
    // Unbound on purpose: only then does the check at the end show that deleting binds the editor
    // again.
    page.editor->setDimension(nullptr);
    page.mnuTimeDeleteLevel->trigger();
    EXPECT_EQ(periods->hierarchy(1)->levelCount(), 1);
    // Jan was in the deleted level and goes with it; its parent 2026 is in Year and stays.
    EXPECT_FALSE(periods->memberByName("Jan"));
    EXPECT_TRUE(periods->memberByName("2026"));
    EXPECT_EQ(listed(page), QStringList{"Year"});
    EXPECT_EQ(page.propertyEditor->level(), periods->hierarchy(1)->level(1));
    EXPECT_EQ(page.editor->dimension(), periods) << "the member editor shows what is left";
    EXPECT_FALSE(errors.crashDialog());
}

TEST_F(TimeLevelsTest, CollectiveNamesOpenOnTheCubeOnlyWhileTheTimeDimensionHasALevel)
{
    DimensionPage& page = startOnTimePage().timePage();
    std::vector<FrmCollectiveNames*> shown;
    // Collects the dialogs instead of showing them, so their number and identity can be compared.
    page.showCollectiveNames = [&](FrmCollectiveNames& dialog) { shown.push_back(&dialog); };

    emit page.editor->levelClicked();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->objectName(), "frmTimeCollectiveNames");
    EXPECT_EQ(shown[0]->aCube, state.theCube.get());
    emit page.editor->levelClicked();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], shown[0]) << "the dialog is kept";

    // The editor must not show members while they go.
    page.editor->setDimension(nullptr);
    Hierarchy& hierarchy = *periods->hierarchy(1);
    // The count is read again after each removal, so level(1) exists whenever it is asked for,
    // however many levels one removal takes.
    while (hierarchy.levelCount() > 0)
        hierarchy.removeLevel(hierarchy.level(1));
    page.editor->setDimension(periods);
    emit page.editor->levelClicked();
    EXPECT_EQ(shown.size(), 2u) << "no time level, no dialog";
}

TEST_F(TimeLevelsTest, InHotTipModeTheButtonAndTheListSendTheirTopicsInstead)
{
    HVVantricCtrl& wizard = startOnTimePage();
    DimensionPage& page = wizard.timePage();
    page.tabs->setCurrentIndex(1);
    QList<int> topics;
    wizard.setHelpTopicSink([&](int topic) { topics << topic; });
    // Shows that in this mode the click on butGet does not ask the host to minimize its window.
    QSignalSpy minimized(&wizard, &HVVantricCtrl::minimizeForm);
    wizard.hotTipSet();

    QTest::mouseClick(page.butGet, Qt::LeftButton);
    QTest::mouseClick(page.lstLevels->viewport(), Qt::LeftButton, {}, entryAt(1));
    QTest::mousePress(page.lstLevels->viewport(), Qt::RightButton, {}, entryAt(1));
    // Three mouse actions give two topics: 1403 from the button, and 1404 only once from the two
    // actions on the list.
    EXPECT_EQ(topics, QList<int>({1403, 1404}));
    EXPECT_EQ(minimized.count(), 0);
    EXPECT_FALSE(page.mnuTime->isVisible());
    wizard.hotTipEnd();
}

} // namespace
} // namespace quorlin
