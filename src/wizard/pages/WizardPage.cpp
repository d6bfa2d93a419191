#include "wizard/pages/WizardPage.h"

#include "wizard/WizardContext.h"

namespace quorlin {

WizardPage::WizardPage(int number, WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_number(number)
{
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
    if (!control.testAttribute(Qt::WA_SetCursor) || control.cursor().shape() != Qt::WhatsThisCursor)
        return false;
    if (m_context.showHelpTopic)
        m_context.showHelpTopic(topic);
    return true;
}

} // namespace quorlin
