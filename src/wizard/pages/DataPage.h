#pragma once

#include "wizard/pages/WizardPage.h"

namespace quorlin {

/// Page 6: the report data range of each sheet, the data load and its verification.
class DataPage : public WizardPage {
    Q_OBJECT

public:
    explicit DataPage(WizardContext& context, QWidget* parent = nullptr) : WizardPage(6, context, parent) {}
};

} // namespace quorlin
