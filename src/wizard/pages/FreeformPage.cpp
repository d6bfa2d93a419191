#include "wizard/pages/FreeformPage.h"

#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorlin {

FreeformPage::FreeformPage(WizardContext& context, QWidget* parent)
    : WizardPage(9, context, parent),
      heading(headingLabel({}, "fralabel22")),
      description(wrappedLabel({}, "fralabel21"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(description);
    layout->addStretch();
    showDefinitionTexts();
}

void FreeformPage::prepare()
{
    m_context.errorPath.run([&] { m_context.buttons.finish->setEnabled(true); });
}

void FreeformPage::showDefinitionTexts()
{
    heading->setText(tr("Free Format Cube Definition"));
    description->setText(
        tr("Define your cube components. From the Cube Definition tab, right click in the left "
           "window to define all cube elements."));
}

void FreeformPage::showCreationTexts()
{
    heading->setText(tr("Free Format Cube Creation"));
    description->setText(
        tr("Build the defined cube. If an existing cube has been modified, you may decide to "
           "initialize it, to clean the cube of any existing data."));
}

} // namespace quorlin
