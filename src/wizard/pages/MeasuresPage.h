#pragma once

#include "wizard/pages/WizardPage.h"

namespace quorlin {

/// Page 3: the measures of the cube, captured from the report. Back is not offered here: Excel-report mode
/// cannot return to the mode page.
class MeasuresPage : public WizardPage {
    Q_OBJECT

public:
    explicit MeasuresPage(WizardContext& context, QWidget* parent = nullptr) : WizardPage(3, context, parent)
    {
    }
};

} // namespace quorlin
