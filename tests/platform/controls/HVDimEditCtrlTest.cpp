/*
 * Tests the member editor through real widgets: keys, clicks, context menu and drops go in, and
 * the cube, the signals raised and the refusal text are checked. A fixture shows the editor on one
 * dimension of the report cube, records the members added and selected, and turns member names
 * into positions on screen. The dimension's tree is compared as one line of text, with children in
 * parentheses after their parent. Later tests cover a dimension of 100000 members and changes made
 * to the cube from outside, which the editor takes in when the event loop runs.
 */
#include "platform/controls/HVDimEditCtrl.h"

#include "ReportCube.h"
#include "platform/controls/MemberTreeView.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// A member editor shown on one dimension of the report cube, with what it raised.
struct Editor {
    // Declared before the editor so that it outlives it. One test resets it early on purpose, to
    // see the editor let go of its dimension.
    std::unique_ptr<Cube> cube = reportCube();
    HVDimEditCtrl editor;
    std::vector<Member*> added;
    std::vector<Member*> selected;

    explicit Editor(const char* dimension = "Periods")
    {
        QObject::connect(&editor, &HVDimEditCtrl::memberAdded, [this](Member* m) { added.push_back(m); });
        QObject::connect(&editor, &HVDimEditCtrl::selectedMember,
                         [this](Member* m) { selected.push_back(m); });
        editor.resize(320, 420);
        editor.setDimension(cube->dimensionByName(dimension));
        editor.show();
        // Every row must be laid out for centreOf to find it, so all parents are opened at the
        // start.
        editor.view()->expandAll();
        // Key presses reach the view reliably only while its window is active and it has the
        // focus, so the constructor waits for that.
        QApplication::setActiveWindow(&editor);
        editor.view()->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
    }

    Member* member(const char* name) const { return cube->memberByName(name); }
    QString shown() const { return outline(*editor.dimension()); }
    // Gives the middle of the member's row in viewport coordinates. The member must exist and its
    // parents must be expanded, since a row inside a closed parent has no rectangle on screen.
    QPoint centreOf(const char* name)
    {
        return editor.view()->visualRect(editor.model()->indexOf(member(name))).center();
    }
    void click(const char* name, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(editor.view()->viewport(), button, modifiers, centreOf(name));
    }
    /// Presses the right button on the member and asks for the context menu there, as the window does.
    void rightClick(const char* name)
    {
        QWidget* viewport = editor.view()->viewport();
        const QPoint at = centreOf(name);
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        // The QTest click delivers only the button events, so the request for the menu is sent
        // separately, with both the local and the global position.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menu);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(editor.view(), Qt::Key(key), modifiers);
    }
    // Looks for a visible line only, because an editor that was just closed can still exist as a
    // hidden child until it is deleted. Answers null when no name is being edited.
    QLineEdit* inPlaceEditor() const
    {
        for (QLineEdit* line : editor.view()->viewport()->findChildren<QLineEdit*>())
            if (line->isVisible())
                return line;
        return nullptr;
    }
    /// Types into the open in-place editor and presses Enter.
    void type(const QString& text)
    {
        QLineEdit* line = inPlaceEditor();
        ASSERT_TRUE(line) << "no name is being edited";
        // With the old name selected, the first key replaces it instead of adding to it.
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        // The delegate commits from the event loop, and the editor goes later still.
        QApplication::processEvents();
        // processEvents leaves deferred deletions waiting, so they are sent by hand. The closed
        // editor is then gone before the next one is looked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    /// Drags the selected members over `at` and drops them there, as the view receives a drag; true
    /// when the view took the drop.
    bool dropSelectionAt(QPoint at)
    {
        std::unique_ptr<QMimeData> data(
            editor.model()->mimeData(editor.view()->selectionModel()->selectedIndexes()));
        QWidget* viewport = editor.view()->viewport();
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        enter.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        move.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(viewport, &move);
        // A drop follows only an accepted move. After a refusal the drag leaves instead, so the
        // view can clear its drag state, and the caller gets false.
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(viewport, &leave);
            return false;
        }
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(viewport, &drop);
        return drop.isAccepted();
    }
    // A point 5 pixels above the bottom edge. It lies on the empty area only while the rows do not
    // fill the editor's height of 420, so it suits the small dimensions used here.
    QPoint belowTheRows() const { return {40, editor.view()->viewport()->height() - 5}; }
};

TEST(HVDimEditCtrl, KeysAddAndRenameInPlaceAndARefusedNameIsExplained)
{
    Editor f;
    f.click("Q1");
    // Insert puts the new member right after the current one on the same level, makes it current
    // and opens its name for typing, which is why type can follow without F2.
    f.key(Qt::Key_Insert);
    ASSERT_EQ(f.added.size(), 1u);
    Member* made = f.added.front();
    EXPECT_EQ(made->name(), "New Member");
    EXPECT_EQ(f.shown(), "FY 2026, Q1, New Member, Q2, Jan-26, Feb-26, Mar-26, Apr-26");
    EXPECT_EQ(f.selected, (std::vector<Member*>{f.member("Q1"), made}));
    EXPECT_EQ(f.editor.currentMember(), made);
    f.type("Q3");
    EXPECT_EQ(made->name(), "Q3");

    f.key(Qt::Key_F2);
    // Names are compared without regard to case, so q2 clashes with Q2. After the refusal the
    // member keeps its old name.
    f.type("q2");
    EXPECT_EQ(f.editor.refusal(), "The name \"q2\" is already used in the dimension Periods.");
    EXPECT_EQ(made->name(), "Q3");
    f.key(Qt::Key_F2);
    // A name must also be free in the other dimensions: this one belongs to a measure.
    f.type("sales");
    EXPECT_EQ(f.editor.refusal(), "The name \"sales\" is already used in the dimension Measures.");
    f.key(Qt::Key_F2);
    f.type("Q3 2026");
    EXPECT_EQ(made->name(), "Q3 2026");
    // An accepted name clears the earlier refusal.
    EXPECT_EQ(f.editor.refusal(), "");

    f.key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f.added.size(), 2u);
    f.type("Jul-26");
    EXPECT_EQ(f.shown(), "FY 2026, Q1, Q3 2026 (Jul-26), Q2, Jan-26, Feb-26, Mar-26, Apr-26");
    EXPECT_EQ(f.editor.currentMember(), f.member("Jul-26"));

    // Moving up works among siblings only. A first child stays where it is and does not slip out
    // of its parent.
    f.key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.shown(), "FY 2026, Q1, Q3 2026 (Jul-26), Q2, Jan-26, Feb-26, Mar-26, Apr-26")
        << "first child";
    // Moving out places the member right after its former parent, on the parent's level.
    f.key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(f.shown(), "FY 2026, Q1, Q3 2026, Jul-26, Q2, Jan-26, Feb-26, Mar-26, Apr-26");
    // Two steps: first past Q3 2026, then past Q1.
    f.key(Qt::Key_Up, Qt::ControlModifier);
    f.key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.shown(), "FY 2026, Jul-26, Q1, Q3 2026, Q2, Jan-26, Feb-26, Mar-26, Apr-26");
    EXPECT_EQ(f.editor.currentMember(), f.member("Jul-26")) << "the moved member stays current";
    // A move is not reported as an addition, so the count stays at the two members inserted above.
    EXPECT_EQ(f.added.size(), 2u);
    EXPECT_EQ(f.selected.back(), f.member("Jul-26"));

    // The check returns the reason for a refusal, and an empty string lets the name through.
    f.editor.setNameCheck([](const Member*, const QString& name) {
        return name.contains('/') ? QString("A name holds no slash.") : QString();
    });
    f.key(Qt::Key_F2);
    f.type("Jul/26");
    EXPECT_EQ(f.editor.refusal(), "A name holds no slash.");
    EXPECT_EQ(f.member("Jul-26")->name(), "Jul-26");
}

TEST(HVDimEditCtrl, TheContextMenuOffersTheEditsWithTheirKeysAndDeleteAsksForWhatLiesBelow)
{
    Editor f("Region");
    ScriptedPrompts prompts;
    f.editor.setPrompts(&prompts);
    f.rightClick("West");
    QMenu* menu = f.editor.contextMenu();
    ASSERT_TRUE(menu->isVisible());
    // Collects what the user would see: hidden actions and separators are skipped, and the
    // mnemonic mark is taken out of the text. The list is compared in order, so the sequence of
    // the menu is checked too.
    QStringList offered;
    for (const QAction* each : menu->actions())
        if (each->isVisible() && !each->isSeparator())
            offered << each->text().remove('&') + " " + each->shortcut().toString();
    EXPECT_EQ(offered,
              (QStringList{"Add Member Ins", "Add Child Member Ctrl+Ins", "Rename F2", "Delete Del",
                           "Move Up Ctrl+Up", "Move Down Ctrl+Down", "Move Out of Parent Ctrl+Left"}));
    EXPECT_TRUE(f.editor.action(HVDimEditCtrl::Command::MoveUp)->isEnabled());
    EXPECT_FALSE(f.editor.action(HVDimEditCtrl::Command::MoveDown)->isEnabled()) << "West is the last child";
    QAction* remove = f.editor.action(HVDimEditCtrl::Command::Delete);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    EXPECT_EQ(f.shown(), "Company (North, South East)");
    // Deleting a member without children goes ahead at once; the question is kept for those that
    // take others with them.
    EXPECT_TRUE(prompts.messages.empty()) << "nothing below West";
    EXPECT_EQ(f.editor.currentMember(), f.member("South East")) << "the nearest member takes its place";
    EXPECT_EQ(f.selected.back(), f.member("South East"));

    f.click("Company");
    // The first answer is no, and the tree must stay whole. The same key with the answer yes then
    // removes Company together with both children, leaving an empty dimension.
    prompts.answer = [](const Message&) { return false; };
    f.key(Qt::Key_Delete);
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Delete Company and the 2 members below?"});
    EXPECT_EQ(f.shown(), "Company (North, South East)");
    prompts.answer = [](const Message&) { return true; };
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.shown(), "");
    EXPECT_EQ(f.editor.currentMember(), nullptr);

    // Clears the selection so that Insert has no member to place the new one beside.
    f.editor.view()->selectionModel()->clear();
    f.key(Qt::Key_Insert);
    EXPECT_EQ(f.shown(), "New Member") << "with nothing chosen a member goes to the first level";

    Editor measures("Measures");
    measures.rightClick("Costs");
    // Measures stay on one level, so commands that would go a level down or up are left out of the
    // menu, not merely disabled.
    EXPECT_FALSE(measures.editor.action(HVDimEditCtrl::Command::AddChild)->isVisible());
    EXPECT_FALSE(measures.editor.action(HVDimEditCtrl::Command::MoveOut)->isVisible());
}

TEST(HVDimEditCtrl, DroppingTwoMembersOntoAThirdMakesThemItsChildrenAndTheEmptyAreaTakesThemBack)
{
    Editor f;
    f.click("Jan-26");
    f.click("Feb-26", Qt::ControlModifier);
    // Each click raises its member, the second one too although it only extends the selection. The
    // count of 2 is the base for the check after the drop.
    ASSERT_EQ(f.selected.size(), 2u);
    ASSERT_TRUE(f.dropSelectionAt(f.centreOf("Q1")));
    EXPECT_EQ(f.shown(), "FY 2026, Q1 (Jan-26, Feb-26), Q2, Mar-26, Apr-26");
    // The new parent is opened, so the dropped members stay in sight.
    EXPECT_TRUE(f.editor.view()->isExpanded(f.editor.model()->indexOf(f.member("Q1"))));
    QStringList chosen;
    for (const QModelIndex& row : f.editor.view()->selectionModel()->selectedRows())
        chosen << row.data().toString();
    // The order in which a selection lists its rows is not fixed, so the names are sorted before
    // they are compared.
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"Feb-26", "Jan-26"}));
    EXPECT_EQ(f.editor.currentMember(), f.member("Feb-26"));
    EXPECT_EQ(f.selected.size(), 2u) << "the current member moved along: no new selection";

    f.click("Q1");
    // Q1 is dragged alone, but its two children move with it.
    ASSERT_TRUE(f.dropSelectionAt(f.centreOf("FY 2026")));
    EXPECT_EQ(f.shown(), "FY 2026 (Q1 (Jan-26, Feb-26)), Q2, Mar-26, Apr-26");

    f.click("Jan-26");
    // The empty area stands for the first level, and a member dropped there goes to its end.
    ASSERT_TRUE(f.dropSelectionAt(f.belowTheRows()));
    EXPECT_EQ(f.shown(), "FY 2026 (Q1 (Feb-26)), Q2, Mar-26, Apr-26, Jan-26");
    EXPECT_TRUE(f.cube->changed());
}

TEST(HVDimEditCtrl, ADropThatWouldMakeACycleOrNestAMeasureIsRefusedAndExplained)
{
    Editor f;
    f.click("Jan-26");
    // Puts Jan-26 below Q1, so that the next drop would place Q1 under its own child.
    ASSERT_TRUE(f.dropSelectionAt(f.centreOf("Q1")));
    f.click("Q1");
    EXPECT_FALSE(f.dropSelectionAt(f.centreOf("Jan-26")));
    EXPECT_EQ(f.editor.refusal(), "Q1 cannot be placed under Jan-26, which lies below it.");
    // Dropping a member on itself is refused too, with a message of its own.
    EXPECT_FALSE(f.dropSelectionAt(f.centreOf("Q1")));
    EXPECT_EQ(f.editor.refusal(), "Q1 cannot be placed under itself.");
    EXPECT_EQ(f.shown(), "FY 2026, Q1 (Jan-26), Q2, Feb-26, Mar-26, Apr-26");

    Editor measures("Measures");
    measures.click("Sales");
    EXPECT_FALSE(measures.dropSelectionAt(measures.centreOf("Costs")));
    EXPECT_EQ(measures.editor.refusal(),
              "Measures are not nested: the members of Measures stay on one level.");
    // The rule concerns nesting only, so a drop that stays on the single level is taken: Sales
    // moves to the end.
    ASSERT_TRUE(measures.dropSelectionAt(measures.belowTheRows())) << "reordering on the level is fine";
    EXPECT_EQ(measures.shown(), "Costs, Profit, Sales");

    Editor flat;
    // With this flag off, nesting is refused in a dimension that would otherwise allow it, and the
    // command to add a child disappears.
    flat.editor.setFlagA(false);
    flat.click("Jan-26");
    EXPECT_FALSE(flat.dropSelectionAt(flat.centreOf("Q1")));
    EXPECT_EQ(flat.editor.refusal(), "Members are not nested in this editor.");
    EXPECT_FALSE(flat.editor.action(HVDimEditCtrl::Command::AddChild)->isVisible());
}

TEST(HVDimEditCtrl, PickOnlyLetsTheUserSelectButNotEdit)
{
    Editor f("Region");
    f.editor.setPickOnly(true);
    f.click("Company");
    f.click("West");
    EXPECT_EQ(f.selected, (std::vector<Member*>{f.member("Company"), f.member("West")}));
    // The three keys that would add, delete or rename. None of them may have an effect, as the
    // checks below show.
    for (const int key : {int(Qt::Key_Insert), int(Qt::Key_Delete), int(Qt::Key_F2)})
        f.key(key);
    f.click("West");
    f.rightClick("West");
    EXPECT_FALSE(f.editor.contextMenu()->isVisible());
    EXPECT_FALSE(f.inPlaceEditor());
    EXPECT_FALSE(f.dropSelectionAt(f.centreOf("North")));
    // The model refuses the new name as well, so a change is blocked even when it does not come
    // through the view.
    EXPECT_FALSE(f.editor.model()->setData(f.editor.model()->indexOf(f.member("West")), "East"));
    EXPECT_EQ(f.shown(), "Company (North, South East, West)");
    EXPECT_TRUE(f.added.empty());
    EXPECT_FALSE(f.cube->changed());

    f.editor.setEditEnabled(false);
    EXPECT_FALSE(f.editor.view()->isEnabled());
}

TEST(HVDimEditCtrl, AnEmptyDimensionSaysHowToAddItsFirstMemberWhileItCanBeEdited)
{
    Editor f;
    Dimension* empty = f.cube->addDimension(std::make_unique<Dimension>("Products", DimensionType::Category));
    // A dimension needs a hierarchy with a level before it can take a member, so both are made
    // here, and no member is added.
    empty->addHierarchy(std::make_unique<Hierarchy>("Default"))
        ->addLevel(std::make_unique<Level>("All Products"));
    f.editor.setDimension(empty);
    EXPECT_TRUE(f.editor.view()->emptyHint().contains("Add Member"));

    // The hint tells the user to add a member, so it is shown only where that is possible: it goes
    // in pick-only mode and when no dimension is set.
    f.editor.setPickOnly(true);
    EXPECT_TRUE(f.editor.view()->emptyHint().isEmpty()) << "nothing can be added";
    f.editor.setPickOnly(false);
    f.editor.setDimension(nullptr);
    EXPECT_TRUE(f.editor.view()->emptyHint().isEmpty()) << "no dimension to add to";
}

TEST(HVDimEditCtrl, ASelectionIsRaisedOnceWhenTheMouseComesUpOrTheKeyMovesButNotWhenCodeSelects)
{
    Editor f;
    // Press and release are sent apart, because a drag also starts with a press: the selection is
    // reported only when the button comes up.
    QTest::mousePress(f.editor.view()->viewport(), Qt::LeftButton, {}, f.centreOf("Q1"));
    EXPECT_TRUE(f.selected.empty()) << "not while the button is down";
    QTest::mouseRelease(f.editor.view()->viewport(), Qt::LeftButton, {}, f.centreOf("Q1"));
    EXPECT_EQ(f.selected, std::vector<Member*>{f.member("Q1")});
    f.click("Q1");
    EXPECT_EQ(f.selected.size(), 1u) << "the same member again";
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.selected, (std::vector<Member*>{f.member("Q1"), f.member("Q2")}));

    // Setting the member from code moves the current row without raising the signal, so the count
    // of 2 stands.
    f.editor.setCurrentMember(f.member("Apr-26"));
    EXPECT_EQ(f.editor.currentMember(), f.member("Apr-26"));
    EXPECT_EQ(f.selected.size(), 2u);
    f.editor.setCurrentMember(nullptr);
    EXPECT_EQ(f.editor.currentMember(), nullptr);

    f.click("Q2");
    f.editor.setDimension(f.editor.dimension());
    EXPECT_EQ(f.editor.currentMember(), nullptr) << "setting the dimension again reloads it";
    f.click("Q2");
    // The click before the reload was the third selection. Reloading leaves no current member, so
    // clicking Q2 once more counts as new and gives 4.
    EXPECT_EQ(f.selected.size(), 4u);
}

TEST(HVDimEditCtrl, FlagsShapeTheToolbarAndColumnsAndTheButtonsRaiseTheirSignals)
{
    Editor f("Region");
    int zooms = 0;
    int levels = 0;
    QObject::connect(&f.editor, &HVDimEditCtrl::zoomClicked, [&] { ++zooms; });
    QObject::connect(&f.editor, &HVDimEditCtrl::levelClicked, [&] { ++levels; });
    auto* zoom = f.editor.findChild<QToolButton*>("zoom");
    auto* collective = f.editor.findChild<QToolButton*>("collectiveNames");
    // Both buttons are enabled from the start, yet they stay out of sight while the toolbar itself
    // is off.
    EXPECT_FALSE(zoom->isVisible()) << "the toolbar waits for flagD";
    f.editor.setFlagD(true);
    ASSERT_TRUE(zoom->isVisible() && collective->isVisible());
    QTest::mouseClick(zoom, Qt::LeftButton);
    QTest::mouseClick(collective, Qt::LeftButton);
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(levels, 1);
    f.editor.setZoomEnabled(false);
    EXPECT_FALSE(zoom->isVisible());
    f.editor.setLevelsEnabled(false);
    EXPECT_FALSE(collective->isVisibleTo(&f.editor));

    // With one column there is nothing to tell apart, so the header appears only when the caption
    // column is switched on. The description column has a flag of its own.
    EXPECT_TRUE(f.editor.view()->isHeaderHidden());
    f.editor.setFlagB(true);
    EXPECT_FALSE(f.editor.view()->isColumnHidden(MemberTreeModel::CaptionColumn));
    EXPECT_TRUE(f.editor.view()->isColumnHidden(MemberTreeModel::DescriptionColumn));
    EXPECT_FALSE(f.editor.view()->isHeaderHidden());
    const QModelIndex caption = f.editor.model()->indexOf(f.member("North"), MemberTreeModel::CaptionColumn);
    EXPECT_EQ(caption.data().toString(), "North region");
    f.editor.setFlagC(true);
    EXPECT_FALSE(f.editor.view()->isColumnHidden(MemberTreeModel::DescriptionColumn));
    // An edit in the description column is written through the model into the cube's member.
    ASSERT_TRUE(
        f.editor.model()->setData(caption.siblingAtColumn(MemberTreeModel::DescriptionColumn), "Leeds"));
    EXPECT_EQ(f.member("North")->description(), "Leeds");
}

TEST(HVDimEditCtrl, AHundredThousandMembersOpenWithoutBuildingARowForEach)
{
    auto cube = reportCube();
    // Added before an editor exists. The fixture is not used here, as it opens on a dimension the
    // report cube already has and expands every row.
    Dimension& customers = addLargeDimension(*cube, "Customers", 100000);
    HVDimEditCtrl editor;
    editor.resize(320, 420);
    editor.setDimension(&customers);
    editor.show();
    // The view asks for rows as it is laid out on screen, so the window must be exposed before
    // they are counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    MemberTreeModel& model = *editor.model();
    // The first fill is at most one batch, however many members the dimension holds.
    EXPECT_LE(model.builtRows(), MemberTreeModel::fetchBatch);
    EXPECT_GT(model.rowCount(), 15) << "enough for the window";

    QScrollBar& scroll = *editor.view()->verticalScrollBar();
    // Reaching the end of the rows fetched so far makes the view ask for more. The limit of three
    // batches below shows that it does not run through the whole dimension.
    scroll.setValue(scroll.maximum());
    QApplication::processEvents();
    EXPECT_GT(model.rowCount(), MemberTreeModel::fetchBatch) << "scrolling to the end fetches more";
    EXPECT_LE(model.builtRows(), 3 * MemberTreeModel::fetchBatch);

    Member* last = customers.memberByName("Item 100000");
    // The last member lies far beyond the rows fetched. Afterwards the model counts the full
    // level, so removing one member leaves 100000 - 1 = 99999 rows.
    editor.setCurrentMember(last);
    EXPECT_EQ(editor.currentMember(), last);
    model.remove({last});
    EXPECT_EQ(customers.memberCount(), 99999);
    EXPECT_EQ(model.rowCount(), 99999);
}

TEST(HVDimEditCtrl, FollowsWhatAnotherEditorOrTheWizardChangesWithoutTouchingWhatIsGone)
{
    Editor page;
    // A second editor on the same dimension, never shown. What it changes reaches the first one
    // only through the cube.
    HVDimEditCtrl big;
    big.setDimension(page.editor.dimension());
    page.editor.setCurrentMember(page.member("Apr-26"));

    big.model()->remove({page.member("Q2")});
    // Painted before the change is taken in: the rows are checked against the cube first.
    page.editor.view()->viewport()->repaint();
    // Row 2 was Q2 and still exists, because no events have run. It must answer null and not a
    // member that is gone.
    EXPECT_EQ(page.editor.model()->memberAt(page.editor.model()->index(2, 0)), nullptr);
    QApplication::processEvents();
    // The seven rows at the start become six once the events have run, and Jan-26 moves up into
    // row 2.
    EXPECT_EQ(page.editor.model()->rowCount(), 6);
    EXPECT_EQ(page.editor.model()->index(2, 0).data().toString(), "Jan-26");
    EXPECT_EQ(page.editor.currentMember(), page.member("Apr-26")) << "the selection stays";

    Dimension& periods = *page.editor.dimension();
    // An addition, a rename and a move are made in one go, before any events run, so the editor
    // has to take them in together. The new Q3 goes right after Q1.
    addMember(periods, nullptr, "Q3", page.member("Q1"));
    page.member("Jan-26")->setName("January");
    periods.hierarchy(1)->moveMember(page.member("Feb-26"), page.member("Q1"));
    QApplication::processEvents();
    QStringList rows;
    // Only the first level is listed, so Feb-26, now below Q1, does not appear.
    for (int row = 0; row < page.editor.model()->rowCount(); ++row)
        rows << page.editor.model()->index(row, 0).data().toString();
    EXPECT_EQ(rows, (QStringList{"FY 2026", "Q1", "Q3", "January", "Mar-26", "Apr-26"}));
    EXPECT_TRUE(page.editor.model()->hasChildren(page.editor.model()->index(1, 0)));
    EXPECT_EQ(page.editor.currentMember(), page.member("Apr-26"));

    page.cube->removeDimension(&periods);
    // Painting once more before the change is taken in, this time with the whole dimension
    // removed.
    page.editor.view()->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(page.editor.dimension(), nullptr);
    EXPECT_EQ(page.editor.model()->rowCount(), 0);

    page.editor.setDimension(page.cube->dimensionByName("Region"));
    // The cube is destroyed while the editor shows one of its dimensions, and the editor must drop
    // its pointer. The fixture's member and cube calls cannot be used after this.
    page.cube.reset();
    QApplication::processEvents();
    EXPECT_EQ(page.editor.dimension(), nullptr);
}

} // namespace
} // namespace quorlin
