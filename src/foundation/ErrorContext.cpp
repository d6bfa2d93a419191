#include "foundation/ErrorContext.h"

#include "foundation/CrashReport.h"
#include "foundation/ErrorPath.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SharedState.h"

#include <QApplication>
#include <QDebug>
#include <QScopedValueRollback>

namespace quorlin {

ErrorContext::ErrorContext(SharedState& state, Prompts& prompts) : m_state(state), m_prompts(prompts)
{
    m_state.errors = this;
}

ErrorContext::~ErrorContext()
{
    if (m_state.errors == this)
        m_state.errors = nullptr;
    delete m_unloading.data();
}

void ErrorContext::report(const ErrorDetails& details, const Closer& close) noexcept
{
    try {
        close();
    } catch (...) {
        // The window's own close handling runs under its own error path; nothing should come out of it.
        qCritical("The window of a failed procedure could not be closed.");
    }
    try {
        FrmErrorHand& dialog = loadedDialog();
        dialog.setDetails(details);
        show(dialog);
    } catch (...) {
        qCritical().noquote() << "The crash report could not be shown:\n"
                              << reportBlock(details, ReportStamp::now());
    }
    m_state.errorReported = true;
}

FrmErrorHand& ErrorContext::loadedDialog()
{
    if (!m_dialog) {
        m_dialog = std::make_unique<FrmErrorHand>(m_prompts);
        QObject::connect(m_dialog.get(), &QDialog::finished, [this] { unload(); });
        QObject::connect(m_dialog.get(), &FrmErrorHand::hostCloseRequested, [this] {
            if (m_closeHost)
                m_closeHost();
        });
    }
    return *m_dialog;
}

/// A modeless dialog would be blocked by an open modal one, so the report is then shown modal itself. A
/// report that is shown modal already is only brought to the front again with its new details.
void ErrorContext::show(FrmErrorHand& dialog)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_showingModal && modal && modal != &dialog) {
        dialog.hide();
        const QScopedValueRollback showingModal(m_showingModal, true);
        dialog.exec();
        return;
    }
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

/// The dialog has closed from one of its own handlers, which are still running: it is deleted once they
/// have returned to the event loop.
void ErrorContext::unload()
{
    m_unloading = m_dialog.release();
    m_unloading->deleteLater();
}

} // namespace quorlin
