#include "wizard/pages/CategoryPage.h"

#include "wizard/WizardContext.h"

#include <QPushButton>

namespace quorlin {

void CategoryPage::prepare()
{
    m_context.errorPath.run([&] { m_context.buttons.finish->setEnabled(true); });
}

} // namespace quorlin
