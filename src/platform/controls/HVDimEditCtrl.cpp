/*
 * Shows the members of one dimension as a tree in which the user can pick, add, rename, delete and
 * move them. Commands arrive through actions shared by the view's shortcuts and its context menu;
 * their handlers pass the change to the model and then put the selection right again. Selection
 * made by code runs under m_codeSelects, which keeps selectionMoved from reporting, while
 * reportSelection raises selectedMember when the current member differs from m_reported. Refusals
 * from the model and the view appear in a label below the tree. The switches are stored first and
 * the widgets' state is then derived from them, so they can be set in any order.
 */
#include "platform/controls/HVDimEditCtrl.h"

#include "platform/controls/MemberTreeView.h"
#include "platform/controls/WarningLabel.h"
#include "platform/system/Prompts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorlin {

HVDimEditCtrl::HVDimEditCtrl(QWidget* parent)
    : QWidget(parent),
      m_model(new MemberTreeModel(this)),
      m_view(new MemberTreeView(this)),
      m_toolbar(new QWidget(this)),
      m_zoom(new QToolButton(m_toolbar)),
      m_levels(new QToolButton(m_toolbar)),
      m_refusal(warningLabel("refusal", this)),
      m_menu(new QMenu(this))
{
    // The model has to be set before the header and selection calls below: the header has no
    // sections to configure until then, and setModel gives the view the selection model that the
    // connections use.
    m_view->setModel(m_model);
    m_view->setObjectName("members");
    // Lets Qt measure one row and use its height for the rest, which holds as long as no row needs
    // a different height.
    m_view->setUniformRowHeights(true);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setAllColumnsShowFocus(true);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A plain drag moves members; without this the view could propose a copy.
    m_view->setDefaultDropAction(Qt::MoveAction);
    m_view->setDropIndicatorShown(true);
    m_view->header()->setStretchLastSection(true);
    m_view->header()->setSectionResizeMode(MemberTreeModel::NameColumn, QHeaderView::ResizeToContents);
    m_view->header()->setSectionResizeMode(MemberTreeModel::CaptionColumn, QHeaderView::ResizeToContents);

    makeAction(Command::Add, "&Add Member", Qt::Key_Insert, &HVDimEditCtrl::addSibling);
    makeAction(Command::AddChild, "Add &Child Member", Qt::CTRL | Qt::Key_Insert, &HVDimEditCtrl::addChild);
    makeAction(Command::Rename, "&Rename", Qt::Key_F2, &HVDimEditCtrl::renameCurrent);
    makeAction(Command::Delete, "&Delete", Qt::Key_Delete, &HVDimEditCtrl::deleteSelected);
    makeAction(Command::MoveUp, "Move &Up", Qt::CTRL | Qt::Key_Up, &HVDimEditCtrl::moveUp);
    makeAction(Command::MoveDown, "Move Do&wn", Qt::CTRL | Qt::Key_Down, &HVDimEditCtrl::moveDown);
    makeAction(Command::MoveOut, "Move &Out of Parent", Qt::CTRL | Qt::Key_Left, &HVDimEditCtrl::moveOut);
    QList<QKeySequence> keys;
    // The keys are read back from the actions, so a shortcut changed in the calls above reaches
    // the view too. The loop dereferences every slot, so no Command value below the highest one
    // made may be left without an action.
    for (const QAction* each : m_actions)
        keys << each->shortcut();
    m_view->setReservedKeys(keys);
    // Splits the menu into adding, then renaming and deleting, then moving.
    m_menu->insertSeparator(action(Command::Rename));
    m_menu->insertSeparator(action(Command::MoveUp));

    buildLayout();

    // currentMember depends on both the current row and the selection, and either can change
    // without the other, so both signals are followed. When one click raises both, m_reported
    // keeps the second from being reported again.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HVDimEditCtrl::selectionMoved);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HVDimEditCtrl::selectionMoved);
    // Delivers the report that selectionMoved put off during a press.
    connect(m_view, &MemberTreeView::pressEnded, this, [this] {
        if (m_reportOnRelease)
            reportSelection();
    });
    connect(m_view, &MemberTreeView::dropRefused, this, &HVDimEditCtrl::showRefusal);
    connect(m_view, &QWidget::customContextMenuRequested, this, &HVDimEditCtrl::showMenu);
    connect(m_model, &MemberTreeModel::refused, this, &HVDimEditCtrl::showRefusal);
    // Changed data means that an edit went through, so the reason for an earlier refusal is taken
    // away.
    connect(m_model, &MemberTreeModel::dataChanged, this, [this] { showRefusal({}); });
    connect(m_model, &MemberTreeModel::dropped, this, &HVDimEditCtrl::reselect);
    // After a reset the remembered pointer may belong to members that the model no longer shows,
    // so the next choice is compared with nothing and gets reported.
    connect(m_model, &MemberTreeModel::modelReset, this, [this] { m_reported = nullptr; });
    connect(m_model, &MemberTreeModel::rowsRemoved, this, &HVDimEditCtrl::updateActions);
    connect(m_zoom, &QToolButton::clicked, this, &HVDimEditCtrl::zoomClicked);
    connect(m_levels, &QToolButton::clicked, this, &HVDimEditCtrl::levelClicked);

    // updateEditing ends in updateActions, which looks up the actions by command, so these calls
    // must come after all the makeAction calls.
    updateEditing();
    updateColumns();
    updateToolbar();
}

HVDimEditCtrl::~HVDimEditCtrl() = default;

// Creates one command and registers it with the view, for its shortcut, and with the menu, in call
// order. The action is stored under its Command value so that updateActions can find it.
QAction* HVDimEditCtrl::makeAction(Command command, const QString& text, const QKeySequence& keys,
                                   void (HVDimEditCtrl::*handler)())
{
    auto* made = new QAction(text, this);
    made->setShortcut(keys);
    // The shortcut works while the view or one of its children has the focus, so keys such as
    // Delete and Insert stay free for the rest of the window.
    made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    made->setShortcutVisibleInContextMenu(true);
    connect(made, &QAction::triggered, this, handler);
    m_view->addAction(made);
    m_menu->addAction(made);
    // Grows the table to the highest command so far and never shrinks it, so the order of the
    // calls doesn't matter.
    m_actions.resize(std::max(m_actions.size(), std::size_t(command) + 1));
    m_actions[std::size_t(command)] = made;
    return made;
}

QAction* HVDimEditCtrl::action(Command command) const
{
    return m_actions[std::size_t(command)];
}

void HVDimEditCtrl::buildLayout()
{
    m_zoom->setObjectName("zoom");
    m_zoom->setText("Zoom");
    m_zoom->setToolTip("Edit the members in a larger window");
    m_levels->setObjectName("collectiveNames");
    m_levels->setText("Collective Names");
    m_levels->setToolTip("Name the groups of members on each level");
    auto* buttons = new QHBoxLayout(m_toolbar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_zoom);
    buttons->addWidget(m_levels);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_toolbar);
    // The stretch of 1 gives the tree the spare height; the toolbar and the refusal keep their
    // own.
    column->addWidget(m_view, 1);
    column->addWidget(m_refusal);
}

// Forgets the reported member and any refusal, as both belong to the dimension shown before. No
// selectedMember is raised from here.
void HVDimEditCtrl::setDimension(Dimension* dimension)
{
    m_model->setDimension(dimension);
    m_reported = nullptr;
    showRefusal({});
    updateActions();
}

Member* HVDimEditCtrl::currentMember() const
{
    // The view makes a row current on taking the focus without selecting it; that is no choice.
    const QModelIndex current = m_view->currentIndex();
    // Extended selection also lets a Ctrl click deselect the row it makes current; that counts as
    // no choice either.
    if (!m_view->selectionModel()->isRowSelected(current.row(), current.parent()))
        return nullptr;
    return m_model->memberAt(current);
}

// Selects for the host without raising selectedMember. m_reported takes what really became
// current, so a later click on the same member stays silent, and a member without a row in the
// model leaves it null.
void HVDimEditCtrl::setCurrentMember(Member* member)
{
    select(member);
    m_reported = currentMember();
}

void HVDimEditCtrl::setLevelsEnabled(bool enabled)
{
    m_levelsEnabled = enabled;
    updateToolbar();
}

void HVDimEditCtrl::setZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    updateToolbar();
}

void HVDimEditCtrl::setPickOnly(bool pickOnly)
{
    m_pickOnly = pickOnly;
    updateEditing();
}

// Whether members may have children is kept in the model; updateActions then shows or hides Add
// Child and Move Out to match.
void HVDimEditCtrl::setFlagA(bool nesting)
{
    m_model->setNestingAllowed(nesting);
    updateActions();
}

void HVDimEditCtrl::setFlagB(bool showCaptions)
{
    m_flagB = showCaptions;
    updateColumns();
}

void HVDimEditCtrl::setFlagC(bool showDescriptions)
{
    m_flagC = showDescriptions;
    updateColumns();
}

void HVDimEditCtrl::setFlagD(bool showToolbar)
{
    m_flagD = showToolbar;
    updateToolbar();
}

// Disables the tree and toolbar as a whole, so the user can't pick either. setPickOnly is the
// milder switch: it stops editing but leaves selection working.
void HVDimEditCtrl::setEditEnabled(bool enabled)
{
    m_editEnabled = enabled;
    m_view->setEnabled(enabled);
    m_toolbar->setEnabled(enabled);
    updateActions();
}

QString HVDimEditCtrl::refusal() const
{
    return m_refusal->text();
}

void HVDimEditCtrl::updateToolbar()
{
    m_zoom->setVisible(m_zoomEnabled);
    m_levels->setVisible(m_levelsEnabled);
    // The strip is hidden when neither button is wanted, so that it takes no empty space above the
    // tree.
    m_toolbar->setVisible(m_flagD && (m_zoomEnabled || m_levelsEnabled));
}

void HVDimEditCtrl::updateColumns()
{
    m_view->setColumnHidden(MemberTreeModel::CaptionColumn, !m_flagB);
    m_view->setColumnHidden(MemberTreeModel::DescriptionColumn, !m_flagC);
    // With the name as the sole column a header would tell nothing, so it appears once captions or
    // descriptions are shown.
    m_view->setHeaderHidden(!m_flagB && !m_flagC);
}

// Editing can start in the model, by drag and drop, from the view's own triggers and through the
// actions, so pick-only has to close all four together.
void HVDimEditCtrl::updateEditing()
{
    const bool editable = !m_pickOnly;
    m_model->setEditable(editable);
    m_view->setDragDropMode(editable ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    m_view->setEditTriggers(editable ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    updateActions();
}

// Derives the state of all commands from the switches, the current member and the selection. It
// must run after a change to any of these, because the handlers rely on it for the pick-only and
// enabled rules and don't check them again.
void HVDimEditCtrl::updateActions()
{
    Member* current = currentMember();
    const bool edit = !m_pickOnly && m_editEnabled && dimension();
    const bool nesting = m_model->nestingAllowed();
    // Positions count from 1, and 0 stands for no current member. Of three siblings, the one at 1
    // can't move up but can move down (1 < 3), and the one at 3 the reverse.
    const int position = current ? siblingPosition(*current) : 0;
    action(Command::Add)->setEnabled(edit);
    action(Command::AddChild)->setVisible(nesting);
    action(Command::AddChild)->setEnabled(edit && nesting && current);
    action(Command::Rename)->setEnabled(edit && current);
    // Delete goes by the selection, not the current member, since rows can be selected while the
    // current one is not.
    action(Command::Delete)->setEnabled(edit && !selectedMembers().empty());
    action(Command::MoveUp)->setEnabled(edit && current && position > 1);
    action(Command::MoveDown)->setEnabled(edit && current && position < siblingCount(*current));
    action(Command::MoveOut)->setVisible(nesting);
    action(Command::MoveOut)->setEnabled(edit && nesting && current && current->parent());
    m_view->setEmptyHint(edit
                             ? tr("Right click here and choose Add Member, or press Insert, to add the first "
                                  "member.")
                             : QString());
}

void HVDimEditCtrl::showMenu(const QPoint& at)
{
    // The same conditions as for editing in updateActions, so no menu opens with everything in it
    // disabled.
    if (m_pickOnly || !m_editEnabled || !dimension())
        return;
    // On the empty area, Add Member adds to the first level.
    if (!m_view->indexAt(at).isValid())
        m_view->selectionModel()->clear();
    updateActions();
    // A scroll area reports the position in its viewport's coordinates, so it is the viewport that
    // maps it to the screen.
    m_menu->popup(m_view->viewport()->mapToGlobal(at));
}

// Gives one member per selected row. A member and its own descendants can both be in the result,
// which is why deleteSelected reduces it to the topmost ones for counting.
std::vector<Member*> HVDimEditCtrl::selectedMembers() const
{
    std::vector<Member*> members;
    for (const QModelIndex& row : m_view->selectionModel()->selectedRows(MemberTreeModel::NameColumn))
        if (Member* member = m_model->memberAt(row))
            members.push_back(member);
    return members;
}

// Makes the member the one selected row, opening its ancestors so that it can be seen. The actions
// are still updated through selectionMoved, but nothing is reported; selectByUser adds the report.
void HVDimEditCtrl::select(Member* member)
{
    const QScopedValueRollback quiet(m_codeSelects, true);
    const QModelIndex index = m_model->indexOf(member);
    if (!index.isValid()) {
        m_view->selectionModel()->clear();
        return;
    }
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_view->expand(parent);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

void HVDimEditCtrl::selectByUser(Member* member)
{
    select(member);
    reportSelection();
}

void HVDimEditCtrl::selectionMoved()
{
    updateActions();
    if (m_codeSelects)
        return;
    // During a press the selection may change several times; the report waits for the release and
    // then tells the final state once.
    if (m_view->pressed()) {
        m_reportOnRelease = true;
        return;
    }
    reportSelection();
}

void HVDimEditCtrl::reportSelection()
{
    m_reportOnRelease = false;
    Member* member = currentMember();
    // Losing the selection isn't reported and leaves m_reported as it was: after choosing A,
    // clicking the empty area and choosing A again, no second signal is raised.
    if (!member || member == m_reported)
        return;
    // Stored before the signal, so a slot that leads back here with the same member doesn't raise
    // it again.
    m_reported = member;
    emit selectedMember(member);
}

void HVDimEditCtrl::showRefusal(const QString& reason)
{
    m_refusal->setText(reason);
    m_refusal->setVisible(!reason.isEmpty());
}

// Adds after the current member under the same parent, or on the first level when nothing is
// chosen.
void HVDimEditCtrl::addSibling()
{
    Member* current = currentMember();
    addUnder(current ? current->parent() : nullptr, current);
}

void HVDimEditCtrl::addChild()
{
    if (Member* current = currentMember())
        addUnder(current, nullptr);
}

// Listeners hear memberAdded before selectedMember, so they know the new member by the time it is
// selected. The name editor opens last, on an index looked up after those slots have run. If the
// model doesn't add, selection and refusal text are left alone.
void HVDimEditCtrl::addUnder(Member* parent, const Member* after)
{
    const MemberEdit edit = m_model->add(parent, after);
    if (!edit.done())
        return;
    showRefusal({});
    emit memberAdded(edit.member);
    selectByUser(edit.member);
    m_view->edit(m_model->indexOf(edit.member));
}

void HVDimEditCtrl::renameCurrent()
{
    const QModelIndex current = m_view->currentIndex();
    // Whichever column is current, the editor opens on the name.
    if (current.isValid())
        m_view->edit(current.siblingAtColumn(MemberTreeModel::NameColumn));
}

void HVDimEditCtrl::deleteSelected()
{
    const std::vector<Member*> members = selectedMembers();
    if (members.empty())
        return;
    const int chosen = int(topMostMembers(members).size());
    // Members that go along without being topmost in the selection. For one selected member with
    // two children the total is 3 and chosen is 1, so the question speaks of 2 members below. With
    // none below, or without m_prompts, there is no question.
    const int below = countWithDescendants(members) - chosen;
    if (m_prompts && below > 0) {
        const QString what = chosen == 1 ? members.front()->name() : QString("the %1 members").arg(chosen);
        const QString text =
            QString("Delete %1 and the %2 member%3 below?").arg(what).arg(below).arg(below == 1 ? "" : "s");
        if (!m_prompts->ask(text, "Confirm Delete"))
            return;
    }
    // Has to be found before the removal, while the current member and its siblings are still in
    // place.
    Member* next = survivorNear(members);
    {
        // Removing rows makes the view shift its current row; those passing states must not be
        // reported, and m_reported must not keep a pointer to a removed member.
        const QScopedValueRollback quiet(m_codeSelects, true);
        m_reported = nullptr;
        m_model->remove(members);
    }
    showRefusal({});
    // The member that takes the current one's place is selected, so Delete can be pressed again.
    if (next)
        selectByUser(next);
    updateActions();
}

// Looks for the member to select after a deletion: the siblings after the current one, then those
// before it, nearest first, then its ancestors. With A, B, C, D, B current and B and C doomed,
// position 3 is passed over and D at 4 is taken; were D doomed as well, A would be. Null means
// that nothing gets selected.
Member* HVDimEditCtrl::survivorNear(const std::vector<Member*>& doomed) const
{
    Member* current = currentMember();
    if (!current || !dimension())
        return nullptr;
    const auto survives = [&](const Member* member) {
        // A member is also lost when it lies below a doomed one, so containment is tested rather
        // than equality.
        for (const Member* each : doomed)
            if (each->contains(member))
                return false;
        return true;
    };
    const int count = siblingCount(*current);
    for (int position = siblingPosition(*current) + 1; position <= count; ++position)
        if (Member* after = siblingAt(*dimension(), current->parent(), position); survives(after))
            return after;
    for (int position = siblingPosition(*current) - 1; position >= 1; --position)
        if (Member* before = siblingAt(*dimension(), current->parent(), position); survives(before))
            return before;
    for (Member* above = current->parent(); above; above = above->parent())
        if (survives(above))
            return above;
    return nullptr;
}

void HVDimEditCtrl::moveUp()
{
    shiftCurrent(-1);
}

void HVDimEditCtrl::moveDown()
{
    shiftCurrent(+1);
}

void HVDimEditCtrl::shiftCurrent(int offset)
{
    Member* current = currentMember();
    if (current && m_model->shift(current, offset)) {
        showRefusal({});
        // Selects the member again at its new row. It is the same member as before, so the silent
        // select is enough.
        select(current);
    }
}

void HVDimEditCtrl::moveOut()
{
    Member* current = currentMember();
    if (current && m_model->moveOut(current).done())
        reselect({current});
}

// Restores the selection after a drop or Move Out, when the members have new rows. If B was
// reported and A, B and C moved, B stays current and no signal follows; if another member was
// reported, A becomes current and is reported. An empty list just clears the selection.
void HVDimEditCtrl::reselect(const QList<Member*>& members)
{
    showRefusal({});
    // The member that was current stays so when it moved along, and no selection is raised for it.
    Member* current = members.contains(m_reported) ? m_reported : members.value(0);
    {
        const QScopedValueRollback quiet(m_codeSelects, true);
        QItemSelectionModel& selection = *m_view->selectionModel();
        selection.clear();
        for (Member* member : members) {
            const QModelIndex index = m_model->indexOf(member);
            for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
                m_view->expand(parent);
            if (index.isValid())
                selection.select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // NoUpdate moves the current row without touching the selection, which would otherwise
        // shrink to this one member.
        if (current)
            selection.setCurrentIndex(m_model->indexOf(current), QItemSelectionModel::NoUpdate);
    }
    updateActions();
    reportSelection();
}

} // namespace quorlin
