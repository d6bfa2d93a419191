#include "rules/FrmCalcEditor.h"

#include "foundation/SharedState.h"
#include "foundation/WizardCallbacks.h"
#include "platform/controls/HVCalculationsCtrl.h"
#include "platform/cube/Cube.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorlin {

FrmCalcEditor::FrmCalcEditor(SharedState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_errorPath(*state.errors, "frmCalcEditor", Closer::dialog(*this))
{
    setObjectName("frmCalcEditor");
    setWindowTitle("Calculation Editor");
    // On top of the spreadsheet from the start, by its flags.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // It may stand alone beside the spreadsheet; the program still ends with the workbook window.
    setAttribute(Qt::WA_QuitOnClose, false);

    HVCalculationsCtrl1 = new HVCalculationsCtrl;
    HVCalculationsCtrl1->setObjectName("HVCalculationsCtrl1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HVCalculationsCtrl1);
    resize(520, 560);

    connect(HVCalculationsCtrl1, &HVCalculationsCtrl::wizardResult, this,
            &FrmCalcEditor::HVCalculationsCtrl1_wizardResult);
}

void FrmCalcEditor::showModeless()
{
    if (!m_loaded)
        Form_Load();
    show();
    raise();
    activateWindow();
}

int FrmCalcEditor::exec()
{
    if (!m_loaded)
        Form_Load();
    return QDialog::exec();
}

void FrmCalcEditor::Form_Load()
{
    m_loaded = true;
    m_errorPath.run([&] {
        HVCalculationsCtrl1->setCube(m_state.theCube.get());
        if (!editCell) {
            HVCalculationsCtrl1->setMember(m_state.theCalcMember);
            HVCalculationsCtrl1->setCalcType(calcType);
        } else {
            HVCalculationsCtrl1->setMember(nullptr);
            HVCalculationsCtrl1->setCalculatedCell(editCell);
        }
        editCell = nullptr;
    });
}

void FrmCalcEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no activation.
    if (!event->spontaneous())
        Form_Activate();
}

void FrmCalcEditor::Form_Activate()
{
    // The window is on top by its flags; after an error the crash report stays in front instead.
    skipActivationAfterError(m_state);
}

void FrmCalcEditor::HVCalculationsCtrl1_wizardResult(bool, CalculatedCell* theCalculatedCell)
{
    // The tree is redrawn whatever the result, so that it shows the cube as the editor left it.
    m_errorPath.run([&] {
        if (WizardCallbacks* control = std::exchange(theControl, nullptr))
            control->redrawCalcList(theCalculatedCell ? theCalculatedCell->name() : QString());
        close();
    });
}

void FrmCalcEditor::reject()
{
    close();
}

void FrmCalcEditor::closeEvent(QCloseEvent* event)
{
    m_errorPath.run([&] {
        if (WizardCallbacks* control = std::exchange(theControl, nullptr))
            control->redrawCalcList(QString());
    });
    // Not the dialog's own handling, which would take the close box for Escape.
    QWidget::closeEvent(event);
}

} // namespace quorlin
