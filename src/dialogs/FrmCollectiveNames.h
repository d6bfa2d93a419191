#pragma once

#include "foundation/ErrorPath.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace quorlin {

class Cube;
class Prompts;
struct SharedState;

/// Which of the twin collective names dialogs an instance is: the one of the category dimensions or the one
/// of the time dimension. They differ only by the table in FrmCollectiveNames.cpp.
enum class CollectiveNamesKind { Category, Time };

/// The collective names dialog: lists each group of members (each level) of the dimensions of its kind
/// that have members, with a sample of its members, and renames a group from the row's popup menu. A rename
/// goes straight into the cube and a name that another group of the same dimension holds is refused.
///
/// The opener sets `aCube` and shows the dialog modal; each showing lists the cube anew. OK and Close
/// only hide it. Every handler runs under the error path of the dialog's own module, which closes it.
class FrmCollectiveNames : public QDialog {
    Q_OBJECT

public:
    FrmCollectiveNames(CollectiveNamesKind kind, SharedState& state, Prompts& prompts,
                       QWidget* parent = nullptr);

    /// The cube whose groups are listed; must outlive each showing.
    Cube* aCube = nullptr;

    /// Columns "Dimension", "Members Sample" and "Collective Name", a row for each group.
    QTreeWidget* lstDims;
    QLabel* lblInfo;
    QPushButton* butOK;
    QPushButton* butClose;
    QMenu* mnuLevMenu;
    QAction* mnuModifyCollectiveName;

    void setupListDims();
    /// Only the right button on a row counts: it selects that row alone and pops up the menu.
    void lstDims_MouseDown(Qt::MouseButton button, const QPoint& at);
    void mnuModifyCollectiveName_Click();
    void butOK_Click();
    void butClose_Click();

protected:
    /// Activation: the dialog is shown, or shown anew.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();

    CollectiveNamesKind m_kind;
    SharedState& m_state;
    Prompts& m_prompts;
    ErrorPath m_errorPath;
};

} // namespace quorlin
