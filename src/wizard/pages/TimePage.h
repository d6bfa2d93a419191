#pragma once

#include "wizard/pages/WizardPage.h"

namespace quorlin {

/// Page 4: the time periods of the cube, captured from the report.
class TimePage : public WizardPage {
    Q_OBJECT

public:
    explicit TimePage(WizardContext& context, QWidget* parent = nullptr) : WizardPage(4, context, parent) {}
};

} // namespace quorlin
