#pragma once

#include "platform/controls/MemberTreeModel.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace quorlin {

class MemberTreeView;
class Prompts;

/// The member editor: shows the members of one dimension as a tree and lets the user edit them. The
/// wizard puts one on each definition page, one in the large editor window and one in the data
/// verification dialog, sets `dimension` whenever the members may have changed and answers its signals.
///
/// Editing, from the context menu or its keys: Add Member (Insert) adds a sibling after the current
/// member, Add Child Member (Ctrl+Insert) a child of it, each then renamed in place; Rename (F2, or a
/// click on the selected member); Delete (Delete) removes the selected members with everything below them,
/// asking first through `setPrompts` when members below would go too, and selects the member nearest; Move Up
/// and Move Down (Ctrl+Up, Ctrl+Down) among its siblings; Move Out (Ctrl+Left) to just after its parent.
/// Dragging one or several members onto another makes them its children, between rows places them there, and
/// onto the empty area takes them back to the first level. A refused edit (a name that is empty or held by
/// another member of the cube, a member dropped onto itself or below itself, a nested measure) is explained
/// under the tree until the next edit succeeds. While the dimension has no member and can be edited, the
/// empty tree says how to add the first.
///
/// Flags, written by the wizard (defaults in brackets):
/// - `levelsEnabled` [true]: the toolbar offers Collective Names, which raises `levelClicked`.
/// - `zoomEnabled` [true]: the toolbar offers Zoom, which raises `zoomClicked`.
/// - `pickOnly` [false]: members can only be selected: no editing, no menu, no dragging.
/// - `flagA` [true]: members may be nested (dropped onto a member, Add Child Member, Move Out). The
///   measures dimension is never nested, whatever the flag says.
/// - `flagB` [false]: a Caption column shows each member's caption, editable in place.
/// - `flagC` [false]: a Description column shows each member's description, editable in place.
/// - `flagD` [false]: the toolbar above the tree is shown.
/// - `editEnabled` [true]: the editor takes input at all; false greys it out.
///
/// Signals: `selectedMember` when the user makes another member current: once the mouse button comes up,
/// on a key move, after adding a member; not when code sets `currentMember`. `memberAdded` once for each
/// member the user adds, before it is selected.
class HVDimEditCtrl : public QWidget {
    Q_OBJECT

public:
    enum class Command { Add, AddChild, Rename, Delete, MoveUp, MoveDown, MoveOut };

    explicit HVDimEditCtrl(QWidget* parent = nullptr);
    ~HVDimEditCtrl() override;

    Dimension* dimension() const { return m_model->dimension(); }
    /// Shows the dimension's members as they are now, also when it is the same dimension again; null
    /// leaves the editor empty.
    void setDimension(Dimension* dimension);
    /// The current member when it is selected; null when none is.
    Member* currentMember() const;
    /// Selects the member, opening its parents and scrolling to it; null clears the selection. Raises
    /// no `selectedMember`.
    void setCurrentMember(Member* member);

    bool levelsEnabled() const { return m_levelsEnabled; }
    void setLevelsEnabled(bool enabled);
    bool zoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled);
    bool pickOnly() const { return m_pickOnly; }
    void setPickOnly(bool pickOnly);
    bool flagA() const { return m_model->nestingAllowed(); }
    void setFlagA(bool nesting);
    bool flagB() const { return m_flagB; }
    void setFlagB(bool showCaptions);
    bool flagC() const { return m_flagC; }
    void setFlagC(bool showDescriptions);
    bool flagD() const { return m_flagD; }
    void setFlagD(bool showToolbar);
    bool editEnabled() const { return m_editEnabled; }
    void setEditEnabled(bool enabled);

    /// Where Delete asks before it removes members below the selected ones; without it, it does not ask.
    void setPrompts(Prompts* prompts) { m_prompts = prompts; }
    /// The host's own rule for member names, checked after the editor's.
    void setNameCheck(MemberTreeModel::NameCheck check) { m_model->setNameCheck(std::move(check)); }

    /// The reason shown for the last refused edit; empty when none is shown.
    QString refusal() const;
    QAction* action(Command command) const;
    MemberTreeView* view() const { return m_view; }
    MemberTreeModel* model() const { return m_model; }
    /// The context menu, as it was last shown.
    QMenu* contextMenu() const { return m_menu; }

signals:
    void zoomClicked();
    void levelClicked();
    void memberAdded(Member* member);
    void selectedMember(Member* member);

private:
    QAction* makeAction(Command command, const QString& text, const QKeySequence& keys,
                        void (HVDimEditCtrl::*handler)());
    void buildLayout();
    void updateToolbar();
    void updateColumns();
    void updateActions();
    void updateEditing();
    void showMenu(const QPoint& at);

    std::vector<Member*> selectedMembers() const;
    void selectByUser(Member* member);
    void select(Member* member);
    void selectionMoved();
    void reportSelection();
    void showRefusal(const QString& reason);

    void addSibling();
    void addChild();
    void addUnder(Member* parent, const Member* after);
    void renameCurrent();
    void deleteSelected();
    /// The member nearest the current one that outlives removing these: a later sibling, an earlier
    /// one, or a parent.
    Member* survivorNear(const std::vector<Member*>& doomed) const;
    void moveUp();
    void moveDown();
    void moveOut();
    void shiftCurrent(int offset);
    void reselect(const QList<Member*>& members);

    MemberTreeModel* m_model;
    MemberTreeView* m_view;
    QWidget* m_toolbar;
    QToolButton* m_zoom;
    QToolButton* m_levels;
    QLabel* m_refusal;
    QMenu* m_menu;
    std::vector<QAction*> m_actions;
    Prompts* m_prompts = nullptr;

    bool m_levelsEnabled = true;
    bool m_zoomEnabled = true;
    bool m_pickOnly = false;
    bool m_flagB = false;
    bool m_flagC = false;
    bool m_flagD = false;
    bool m_editEnabled = true;

    bool m_codeSelects = false;
    bool m_reportOnRelease = false;
    Member* m_reported = nullptr;
};

} // namespace quorlin
