#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

namespace quorlin {

class Closer;
class FrmErrorHand;
class Prompts;
struct ErrorDetails;
struct SharedState;

/// Where errors are reported: the crash-report dialog's one instance and the flag that the error path
/// sets. The host owns one beside the SharedState, for the life of its window, and hands it down with it;
/// each ErrorPath reports into it.
class ErrorContext {
public:
    /// `prompts` shows the crash-report dialog's messages.
    ErrorContext(SharedState& state, Prompts& prompts);
    ~ErrorContext();

    ErrorContext(const ErrorContext&) = delete;
    ErrorContext& operator=(const ErrorContext&) = delete;

    SharedState& state() const { return m_state; }

    /// How the host ends once the user has chosen to close it from the crash-report dialog, after the
    /// restart program has started and the dialog has closed. Until the host sets one, nothing ends.
    void setCloseHost(std::function<void()> closeHost) { m_closeHost = std::move(closeHost); }

    /// The crash-report dialog while it is open; null before the first error and after it has closed.
    FrmErrorHand* crashDialog() const { return m_dialog.get(); }

    /// The error path after the error has left the procedure's body: closes the procedure's window, fills
    /// the crash-report dialog with `details` (opening it, or refilling the one already open), shows it
    /// modeless, or modal while another modal dialog is open, and then sets `errorReported`; a modal show
    /// returns only when the dialog has closed. Throws nothing: when the dialog cannot be shown, the
    /// report goes to the standard error output.
    void report(const ErrorDetails& details, const Closer& close) noexcept;

private:
    FrmErrorHand& loadedDialog();
    void show(FrmErrorHand& dialog);
    void unload();

    SharedState& m_state;
    Prompts& m_prompts;
    std::function<void()> m_closeHost;
    std::unique_ptr<FrmErrorHand> m_dialog;
    /// A dialog that has closed and waits for the event loop to delete it.
    QPointer<FrmErrorHand> m_unloading;
    bool m_showingModal = false;
};

} // namespace quorlin
