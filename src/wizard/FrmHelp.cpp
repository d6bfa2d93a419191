#include "wizard/FrmHelp.h"

#include "foundation/DialogPositions.h"
#include "foundation/SharedState.h"
#include "platform/controls/HVHelpCtrl.h"
#include "wizard/HVVantricCtrl.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace quorlin {

namespace {

/// The wizard's help topics, compiled into the program.
const QString topicsFile = QStringLiteral(":/help/topics.txt");

} // namespace

FrmHelp::FrmHelp(SharedState& state)
    : QWidget(nullptr, Qt::Window),
      HVHelpCtrl1(new HVHelpCtrl(this)),
      m_state(state),
      m_errorPath(*state.errors, "frmHelp", Closer::dialog(*this))
{
    setObjectName("frmHelp");
    setWindowTitle("OQ Quorlin - Help");
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with the workbook window, help or no help.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(440, 520);
    HVHelpCtrl1->setObjectName("HVHelpCtrl1");
    HVHelpCtrl1->setHelpFile(topicsFile);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HVHelpCtrl1);

    connect(HVHelpCtrl1, &HVHelpCtrl::hotTipCalled, this, &FrmHelp::HVHelpCtrl1_hotTipCalled);
    connect(HVHelpCtrl1, &HVHelpCtrl::wizardResult, this, &FrmHelp::HVHelpCtrl1_wizardResult);
}

FrmHelp& FrmHelp::load(SharedState& state)
{
    FrmHelp* window = instance(state);
    if (!window) {
        window = new FrmHelp(state);
        state.helpWindow = window;
    }
    return *window;
}

FrmHelp* FrmHelp::instance(const SharedState& state)
{
    return qobject_cast<FrmHelp*>(state.helpWindow.data());
}

void FrmHelp::sendTopic(SharedState& state, int topic)
{
    FrmHelp& help = load(state);
    help.HVHelpCtrl1->setHtTag(topic);
    // The click that asked went to the wizard, which came forward over the window: the topic is brought
    // into view, without taking the focus from the wizard. A window loaded hidden stays hidden.
    if (help.isVisible())
        help.raise();
}

void FrmHelp::showModeless()
{
    m_errorPath.run([&] {
        if (!m_placed) {
            m_placed = true;
            // Places and shows the window.
            restoreFormPos(FormTypes::ftHelp, *this);
        } else {
            show();
            raise();
        }
        activateWindow();
    });
    Form_Activate();
}

void FrmHelp::Form_Activate()
{
    if (skipActivationAfterError(m_state))
        return;
    m_errorPath.run([&] {
        HVHelpCtrl1->setWizard(wizard);
        HVHelpCtrl1->setStep(wstep);
    });
}

void FrmHelp::HVHelpCtrl1_hotTipCalled()
{
    m_errorPath.run([&] {
        if (theControl)
            theControl->hotTipSet();
    });
}

void FrmHelp::HVHelpCtrl1_wizardResult()
{
    m_errorPath.run([&] {
        endHotTips();
        close();
    });
}

void FrmHelp::endHotTips()
{
    if (theControl)
        theControl->hotTipEnd();
    theControl = nullptr;
}

void FrmHelp::closeEvent(QCloseEvent* event)
{
    // However the window goes, by the close box too, hot tips go with it.
    m_errorPath.run([&] { endHotTips(); });
    Form_Unload();
    event->accept();
}

void FrmHelp::Form_Unload()
{
    m_errorPath.run([&] {
        if (m_placed)
            saveFormPos(FormTypes::ftHelp, *this);
        theControl = nullptr;
        // The window is deleted later; a topic from now on loads a new one.
        if (m_state.helpWindow == this)
            m_state.helpWindow = nullptr;
    });
}

} // namespace quorlin
