#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace quorlin {

class CalculatedCell;
class Cube;
class FrmCalcEditor;
struct WizardContext;

/// One node of the calculation tree, as the tree shows it.
struct CalcTreeNode {
    enum class Kind { Dimension, Member, Calculation };

    Kind kind;
    /// "K" and the dimension's name, "K" and the member's path, "CC" and the calculated cell's name.
    QString key;
    QString text;
    /// 0 none, 1 a measure, 2 a dimension, 3 a calculated cell.
    int image;
    /// Position of the parent node in the list; -1 for a dimension, which lies at the top.
    int parent;
};

/// The nodes of the calculation tree for the cube in node order, each node before its children: every
/// dimension in the cube's order, under it the members of its first hierarchy listed flat in the
/// hierarchy's order, and under each member the calculated cells whose target it is, in the cube's list
/// order.
std::vector<CalcTreeNode> calculationTreeNodes(const Cube& cube);

/// The rules page's calculation tree, `trvCube`: every dimension of the current cube, its members and the
/// calculations held for each member. It is filled from the cube by `redrawCalcList` and keeps no data of
/// its own beyond its nodes.
///
/// A press on a node marks it (the drop highlight, until the next press on a node or the next redraw) and
/// picks its member as `SharedState::theCalcMember`; a press beside the nodes keeps what the press before
/// marked. A right press also marks the cube changed for the host and opens the menu `mnuCalcs`, whose
/// items act on the marked node: the nine kinds of new calculation for a member, Edit Existing Rule and
/// Remove for a calculated cell. Which items are offered depends on the node and, for the kinds that need
/// periods, on whether the cube has a time dimension with members.
///
/// New calculations open the calculation editor modeless, bound to the wizard control so that it redraws
/// the tree when it is done; an existing one opens it modal, unbound, and rewrites the cell's description
/// afterwards. The tree keeps the one editor of the wizard; while it is open for a new calculation, a
/// second choice of a kind brings it forward as it is, and an existing rule cannot be edited (the user is
/// told so) until it is closed. The control's call-backs come from `WizardContext::callbacks`.
class CalculationTree : public QTreeWidget {
    Q_OBJECT

public:
    /// `sendsHotTip` answers whether the tree is in hot-tip mode, having sent its topic then.
    CalculationTree(WizardContext& context, std::function<bool()> sendsHotTip, QWidget* parent = nullptr);
    ~CalculationTree() override;

    /// Fills the tree anew from the current cube. When `toSelect` is not empty, the first node in node
    /// order whose text it is becomes selected, opens and is scrolled into view; when none is, nothing is
    /// selected.
    void redrawCalcList(const QString& toSelect = {});

    /// Edits the calculated cell in the calculation editor, modal, and then writes its description anew
    /// (see `describeEditedCell`). The tree is not redrawn. Does nothing but say so while the editor is
    /// open for a new calculation.
    void editCalculatedCell(CalculatedCell& cell);

    /// The node that the menu acts on: the one pressed last since the last redraw; null when none.
    QTreeWidgetItem* dropHighlighted() const { return m_dropHighlighted; }
    /// The wizard's calculation editor while it is loaded; null otherwise.
    FrmCalcEditor* calcEditor() const;

    /// Shows the editor for a new calculation, or for an existing one and returns when it closes. Tests
    /// replace them to play the editor's part.
    std::function<void(FrmCalcEditor&)> showEditorModeless;
    std::function<void(FrmCalcEditor&)> showEditorModal;

    QMenu* mnuCalcs;
    QAction* mnuGrowth;
    QAction* mnuTimeSeries;
    QAction* mnuRatio;
    QAction* mnuDifference;
    QAction* mnuPercentDifference;
    QAction* mnuPercentMarkup;
    QAction* mnuCustom;
    QAction* mnuBalance;
    QAction* mnuVariance;
    QAction* mnuEditExisting;
    QAction* mnuRemove;

    // Event handlers, run by the tree's and the menu's events.
    void trvCube_MouseDown(Qt::MouseButton button, const QPoint& at);
    void trvCube_Click();
    void mnuCalcs_Click();
    void mnuEditExisting_Click();
    void mnuRemove_Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildMenu();
    QAction* addKind(const char* name, const QString& caption, int calcType);
    void newCalculation(int calcType);
    void setDropHighlighted(QTreeWidgetItem* node);
    /// The editor to set up and show: the open one, or a new one when none is open.
    FrmCalcEditor& editor();
    bool editorOpen() const;
    /// The cube's calculated cell that the marked node names; null when none is marked or none is named.
    CalculatedCell* markedCell() const;

    WizardContext& m_context;
    std::function<bool()> m_sendsHotTip;
    QTreeWidgetItem* m_dropHighlighted = nullptr;
    QPointer<FrmCalcEditor> m_editor;
    /// The pictures of the images, by number; the first is none.
    std::array<QIcon, 4> m_images;
};

} // namespace quorlin
