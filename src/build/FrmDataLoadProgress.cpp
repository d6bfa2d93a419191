/*
 * Shows a running load's percentage and passes the user's wish to stop back to it through a shared
 * flag. The load calls `start`, then `setPercent` and `stopRequested` as it goes, and `finish` at
 * the end; `m_walking` marks the time between, when closing the last window counts as Stop.
 */
#include "build/FrmDataLoadProgress.h"

#include "foundation/ErrorPath.h"
#include "foundation/SharedState.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorlin {

FrmDataLoadProgress::FrmDataLoadProgress(SharedState& state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setObjectName("frmDataLoadProgress");
    setWindowTitle("Data Load Progress");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    prgData = new QProgressBar;
    prgData->setObjectName("prgData");
    prgData->setRange(0, 100);
    prgData->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    butStop = new QPushButton("Stop");
    butStop->setObjectName("butStop");
    butOK = new QPushButton("OK");
    butOK->setObjectName("butOK");
    butOK->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butStop);
    buttons->addWidget(butOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prgData);
    layout->addLayout(buttons);

    connect(butStop, &QPushButton::clicked, this, &FrmDataLoadProgress::butStop_Click);
    connect(butOK, &QPushButton::clicked, this, &FrmDataLoadProgress::butOK_Click);
    // The program ends with the workbook window; a load that went on would keep it running unseen.
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (m_walking)
            butStop_Click();
    });
}

void FrmDataLoadProgress::setAbortFlag(bool* abort)
{
    // A null pointer goes back to the dialog's own flag, so `m_abort` can be read and written
    // without a check.
    m_abort = abort ? abort : &m_ownAbort;
}

void FrmDataLoadProgress::butStop_Click()
{
    *m_abort = true;
    m_state.dataLoadStopped = true;
    butStop->setEnabled(false);
}

void FrmDataLoadProgress::butOK_Click()
{
    close();
}

void FrmDataLoadProgress::start()
{
    m_walking = true;
    prgData->setValue(0);
    butStop->setEnabled(true);
    butOK->setEnabled(false);
    show();
    raise();
}

void FrmDataLoadProgress::setPercent(int percent)
{
    prgData->setValue(percent);
}

bool FrmDataLoadProgress::stopRequested()
{
    return *m_abort;
}

void FrmDataLoadProgress::runEvents()
{
    // The pending events include clicks on Stop, which otherwise would wait until control returned
    // to the event loop.
    QApplication::processEvents();
}

void FrmDataLoadProgress::finish(LoadStatus status)
{
    // Cleared before `close`, since hiding the last window can emit `lastWindowClosed`, and a load
    // that has completed would then be marked as stopped.
    m_walking = false;
    if (status == LoadStatus::Completed) {
        close();
        return;
    }
    butStop->setEnabled(false);
    butOK->setEnabled(true);
}

void FrmDataLoadProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no activation.
    if (!event->spontaneous() && !skipActivationAfterError(m_state))
        raise();
}

} // namespace quorlin
