/*
 * Delivers each event through the error path while an error context is set, and straight through
 * QApplication otherwise; whether the optional path holds a value decides which.
 */
#include "host/HostApplication.h"

namespace quorlin {

HostApplication::HostApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void HostApplication::setErrorContext(ErrorContext* context)
{
    if (context)
        m_errorPath.emplace(*context, "QApplication");
    else
        m_errorPath.reset();
}

bool HostApplication::notify(QObject* receiver, QEvent* event)
{
    if (!m_errorPath)
        return QApplication::notify(receiver, event);
    return m_errorPath->run([&] { return QApplication::notify(receiver, event); });
}

} // namespace quorlin
