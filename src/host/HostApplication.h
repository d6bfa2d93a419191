#pragma once

#include "foundation/ErrorPath.h"

#include <QApplication>

#include <optional>

namespace quorlin {

class ErrorContext;

/// The host's application object. It delivers every event under the error path, as a last guard behind
/// the procedures' own: whatever an event handler lets escape is reported as an error of the module
/// "QApplication" and never reaches the event loop. It is only a net: what Qt's own functions hold on the
/// way out may be lost, since Qt does not expect exceptions to pass through it, so every procedure runs
/// under its own error path first.
class HostApplication : public QApplication {
    Q_OBJECT

public:
    HostApplication(int& argc, char** argv);

    /// Where escaped errors are reported from now on; null before the host has made it and after it has
    /// gone, when errors are left to Qt.
    void setErrorContext(ErrorContext* context);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::optional<ErrorPath> m_errorPath;
};

} // namespace quorlin
