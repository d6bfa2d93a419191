#pragma once

#include "wizard/pages/WizardPage.h"

namespace quorlin {

/// Page 8: the cube's name and description, and the build. Next is not offered here; Finish builds.
class SavePage : public WizardPage {
    Q_OBJECT

public:
    explicit SavePage(WizardContext& context, QWidget* parent = nullptr) : WizardPage(8, context, parent) {}
};

} // namespace quorlin
