#pragma once

#include "wizard/pages/WizardPage.h"

namespace quorlin {

/// Page 7: the calculation rules found in the report.
class RulesPage : public WizardPage {
    Q_OBJECT

public:
    explicit RulesPage(WizardContext& context, QWidget* parent = nullptr) : WizardPage(7, context, parent) {}
};

} // namespace quorlin
