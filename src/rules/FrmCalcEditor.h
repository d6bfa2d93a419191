#pragma once

#include "foundation/ErrorPath.h"

#include <QDialog>

namespace quorlin {

class CalculatedCell;
class HVCalculationsCtrl;
class WizardCallbacks;
struct SharedState;

/// The dialog "Calculation Editor", which holds the calculation editor alone. The calculation tree opens it
/// for a new calculation: it sets `calcType` and `theControl` and calls showModeless, and the dialog stays
/// on top while the user goes on working. The tree and the calculation check's Edit Rule open it for an
/// existing cell: they set `editCell` (and `calcType` to 8, which is not passed on) and call exec, which
/// returns once the dialog has closed; they rebuild the cell's description themselves.
///
/// The inputs are read once, when the dialog first shows: the editor gets the state's cube, and either
/// `theCalcMember` and `calcType` or `editCell`, which is then cleared. Showing the dialog again while it
/// is open brings it forward as it is. When the editor reports its result, `theControl` (when set) redraws
/// its calculation tree selecting the new or changed cell, and the dialog closes; closing it otherwise (the
/// close box, Escape, the wizard closing its dialogs) redraws the tree with nothing selected. Either way the
/// tree is redrawn once, and `theControl` is dropped.
///
/// The dialog deletes itself when it closes (its owner holds it by QPointer; after exec it is gone). Every
/// handler runs under the error path of module "frmCalcEditor", which closes the dialog; the state's error
/// context must exist for as long as the dialog does.
class FrmCalcEditor : public QDialog {
    Q_OBJECT

public:
    explicit FrmCalcEditor(SharedState& state, QWidget* parent = nullptr);

    /// The kind code of a new calculation (see `CalculationKind`).
    int calcType = 8;
    /// The existing cell to edit; null for a new calculation. Cleared once handed to the editor.
    CalculatedCell* editCell = nullptr;
    /// Whose calculation tree to redraw; held until the editor's result or the dialog closes.
    WizardCallbacks* theControl = nullptr;

    HVCalculationsCtrl* HVCalculationsCtrl1 = nullptr;

    /// A new calculation: shows the dialog without blocking, the first time handing the editor its inputs.
    void showModeless();
    /// An existing cell: hands the editor its inputs and shows the dialog modal until it closes.
    int exec() override;

    void HVCalculationsCtrl1_wizardResult(bool result, CalculatedCell* theCalculatedCell);

    /// Escape closes the dialog, as the close box does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    /// Every closing: redraws the tree when still bound to a control.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();

    SharedState& m_state;
    ErrorPath m_errorPath;
    bool m_loaded = false;
};

} // namespace quorlin
