/*
 * Gives the wizard's pages their common hot-tip behaviour and height rule. The pointer on a
 * control is itself the mark of hot-tip mode: hotTipSet puts it on the listed controls,
 * sendsHotTip reads it back, and hotTipEnd removes it, with no separate flag kept.
 */
#include "wizard/pages/WizardPage.h"

#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"

#include <QAbstractScrollArea>
#include <QEvent>

#include <functional>
#include <utility>

namespace quorlin {

namespace {

/// Runs `onPress` in place of a mouse press on the widget it watches while `control` is in hot-tip mode.
class PressInHotTipMode : public QObject {
public:
    // The watched widget becomes the parent, so the filter is deleted along with it. The control
    // is held by reference and must live at least as long as the widget watched.
    PressInHotTipMode(QWidget& watched, const QWidget& control, std::function<void()> onPress)
        : QObject(&watched), m_control(control), m_onPress(std::move(onPress))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // The second press of a quick pair arrives as a double click, so it has to be caught too
        // or it would reach the control.
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) ||
            !inHotTipMode(m_control))
            return false;
        m_onPress();
        return true;
    }

private:
    const QWidget& m_control;
    std::function<void()> m_onPress;
};

} // namespace

WizardPage::WizardPage(int number, WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_number(number)
{
}

int WizardPage::heightForWidth(int width) const
{
    // -1 tells the layout that the page has no height that depends on its width.
    return isVisible() ? QWidget::heightForWidth(width) : -1;
}

void WizardPage::hotTipSet()
{
    for (const auto& [control, topic] : helpTopics())
        control->setCursor(Qt::WhatsThisCursor);
}

void WizardPage::hotTipEnd()
{
    for (const auto& [control, topic] : helpTopics())
        control->unsetCursor();
}

bool WizardPage::sendsHotTip(const QWidget& control, int topic) const
{
    // A widget without a pointer of its own reports its parent's, so the attribute is tested
    // first: only a pointer set on the control itself counts.
    if (!control.testAttribute(Qt::WA_SetCursor) || control.cursor().shape() != Qt::WhatsThisCursor)
        return false;
    if (m_context.showHelpTopic)
        m_context.showHelpTopic(topic);
    // The answer is true even when no help callback is set, so the control's normal work is still
    // held back.
    return true;
}

void WizardPage::sendTopicOnPress(QWidget& control, int topic)
{
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(&control);
    QWidget& watched = scrolled ? *scrolled->viewport() : control;
    new PressInHotTipMode(watched, control, [this, &control, topic] {
        m_context.errorPath.run([&] { sendsHotTip(control, topic); });
    });
}

} // namespace quorlin
