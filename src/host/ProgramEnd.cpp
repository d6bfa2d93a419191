#include "host/ProgramEnd.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace quorlin {

namespace {

/// Watches the window's close events. The window decides in its own handler, after this filter has seen
/// the event, whether it closes; so the outcome is looked at once the event has been handled.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget& window, std::function<void()> end) : QObject(&window), m_end(std::move(end))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            QPointer<QWidget> window = qobject_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, window] {
                if (!m_ended && (!window || !window->isVisible())) {
                    m_ended = true;
                    m_end();
                }
            });
        }
        return false;
    }

private:
    std::function<void()> m_end;
    bool m_ended = false;
};

} // namespace

void endWithWindow(QWidget& window, std::function<void()> end)
{
    new CloseWatcher(window, std::move(end));
}

} // namespace quorlin
