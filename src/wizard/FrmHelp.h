#pragma once

#include "foundation/ErrorPath.h"

#include <QPointer>
#include <QWidget>

namespace quorlin {

class HVHelpCtrl;
class HVVantricCtrl;
struct SharedState;

/// The help window, "OQ Quorlin - Help": the help control alone, reading the wizard's help topics. It is
/// modeless without an owner and, alone among the wizard's windows, not kept on top, so that the wizard
/// stays usable beside it.
///
/// There is one window at a time, held by the shared state. The Help button loads it when needed, sets
/// `wizard`, `wstep` and `theControl` and shows it; handing the help control a new wizard and step opens it
/// on the guide to the whole job. A topic sent while no window is loaded loads one hidden and shows the topic
/// there without showing the window. The help control's Hot Tips button switches hot tips on for the page
/// that `theControl` shows then. Closing help, by the help control or by the window's close box, ends hot
/// tips on the page shown then, drops `theControl` and deletes the window, which reopens where the user left
/// it. The wizard's own closing leaves it open. Every handler runs under the window's own error path, which
/// closes it.
class FrmHelp : public QWidget {
    Q_OBJECT

public:
    /// The window, loaded hidden when there is none. `state` must outlive it.
    static FrmHelp& load(SharedState& state);
    /// The window loaded on `state`; null when there is none.
    static FrmHelp* instance(const SharedState& state);
    /// Shows `topic` in the window's help control, loading the window hidden when there is none.
    static void sendTopic(SharedState& state, int topic);

    /// The wizard and step that the help control serves, handed to it on every activation.
    int wizard = 0;
    int wstep = 0;
    /// The wizard whose hot tips the window switches; null once help has closed.
    QPointer<HVVantricCtrl> theControl;

    HVHelpCtrl* HVHelpCtrl1;

    /// Shows the window, or brings it forward when it is shown, and activates it.
    void showModeless();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit FrmHelp(SharedState& state);

    void Form_Activate();
    void HVHelpCtrl1_hotTipCalled();
    void HVHelpCtrl1_wizardResult();
    /// Ends hot tips on the page shown now and lets the wizard go.
    void endHotTips();
    void Form_Unload();

    SharedState& m_state;
    ErrorPath m_errorPath;
    bool m_placed = false;
};

} // namespace quorlin
