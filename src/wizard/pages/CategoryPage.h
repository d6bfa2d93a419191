#pragma once

#include "wizard/pages/WizardPage.h"

namespace quorlin {

/// Page 5: the other (category) dimensions of the cube. Preparing it enables Finish again, which the welcome
/// page disabled.

class CategoryPage : public WizardPage {
    Q_OBJECT

public:
    explicit CategoryPage(WizardContext& context, QWidget* parent = nullptr) : WizardPage(5, context, parent)
    {
    }

    void prepare() override;
};

} // namespace quorlin
