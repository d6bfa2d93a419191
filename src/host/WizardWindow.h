#pragma once

#include <QPointer>
#include <QWidget>

namespace quorlin {

class Application;
class ErrorContext;
class HVVantricCtrl;
class Prompts;
struct SharedState;

/// The window beside the workbook that holds the cube wizard. It titles itself from the wizard's
/// `stepDescription`, goes away on `minimizeForm` and comes back on `restoreForm`, and closes on
/// `wizardResult`. Closing it from its close box is the wizard's Cancel: when the user keeps the wizard,
/// the window stays. `open` brings a running wizard back, or starts a new one once the last has ended.
class WizardWindow : public QWidget {
    Q_OBJECT

public:
    /// All must outlive the window. `beside` is the window that it opens next to.
    WizardWindow(SharedState& state, ErrorContext& errors, Prompts& prompts, Application& spreadsheet,
                 QWidget* beside);
    ~WizardWindow() override;

    /// Shows the running wizard, or starts a new one with the host's application file and the spreadsheet.
    void open();
    /// A wizard is running: it has started and has not ended through Finish or Cancel.
    bool running() const;
    /// Whether the program may quit: asks first while a running wizard's cube has changes not built.
    bool mayQuit();

    HVVantricCtrl* control() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// Puts the window to the right of the workbook window, making room there when the screen is too narrow.
    void placeBesideWorkbook();
    void start();

    SharedState& m_state;
    ErrorContext& m_errors;
    Prompts& m_prompts;
    Application& m_spreadsheet;
    QPointer<QWidget> m_beside;
    QPointer<HVVantricCtrl> m_control;
    bool m_ended = true;
};

} // namespace quorlin
