#pragma once

#include "wizard/pages/WizardPage.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace quorlin {

/// Page 2: the mode, from an Excel report or in free form. Preparing the page, on every visit, marks the
/// definition changed and no data loaded, names the choice after whether the current cube already has
/// content, resets the choice to free form and starts the autosave when "AutosaveActive" is on. Leaving it
/// opens the free-form cube planner workbook when free form and the planner were chosen. The step machine
/// reads the choice (`freeFormChosen`) to pick the next page.
class ModePage : public WizardPage {
    Q_OBJECT

public:
    explicit ModePage(WizardContext& context, QWidget* parent = nullptr);

    void prepare() override;
    bool leave() override;
    std::vector<HelpTopic> helpTopics() const override;

    bool freeFormChosen() const;

    QLabel* heading;
    QRadioButton* OptionExcel;
    QRadioButton* OptionFree;
    QCheckBox* chkCubePlanner;

private:
    void OptionFree_Click();
    void OptionExcel_Click();
    void chooseFreeForm();
};

} // namespace quorlin
