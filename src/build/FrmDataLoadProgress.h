#pragma once

#include "build/LoadProgress.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace quorlin {

struct SharedState;

/// "Data Load Progress": the modeless dialog that shows a data load's progress over the spreadsheet and
/// offers Stop. The control owns it and hands it to the load as its progress; each load shows it anew.
/// While the load walks, Stop is enabled and OK is not. A completed load closes it; after a stop or a
/// failure it stays with OK enabled until the user presses OK.
///
/// Stop sets the control's stop request, which the load reads before every cell, and the state's
/// `dataLoadStopped`, which tells the callers to skip the validation that would follow. Closing the window
/// by its close box hides it and does not stop the load; the stop request can still be set by the host.
/// The last window of the program closing stops a load that is walking, as Stop does.
/// Its handlers only set flags and buttons, so they need no error path.
class FrmDataLoadProgress : public QDialog, public LoadProgress {
    Q_OBJECT

public:
    explicit FrmDataLoadProgress(SharedState& state, QWidget* parent = nullptr);

    /// The control's stop request (its `abort`), which Stop sets and `stopRequested` reads; it must outlive
    /// the dialog. Until it is given, the dialog keeps a request of its own.
    void setAbortFlag(bool* abort);

    QProgressBar* prgData = nullptr;
    QPushButton* butStop = nullptr;
    QPushButton* butOK = nullptr;

    void butStop_Click();
    void butOK_Click();

    void start() override;
    void setPercent(int percent) override;
    bool stopRequested() override;
    void finish(LoadStatus status) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runEvents() override;

    SharedState& m_state;
    bool m_ownAbort = false;
    bool* m_abort = &m_ownAbort;
    /// Between start and finish.
    bool m_walking = false;
};

} // namespace quorlin
