#pragma once

#include "wizard/pages/WizardPage.h"

class QCheckBox;
class QLabel;

namespace quorlin {

/// Page 0: the welcome picture and the choice to start on the template page from now on. Shown first
/// unless the user ticked `chkSkip` on an earlier run; preparing it disables Finish, which the later
/// pages enable again.
class WelcomePage : public WizardPage {
    Q_OBJECT

public:
    explicit WelcomePage(WizardContext& context, QWidget* parent = nullptr);

    /// Start-up sets the box from the setting without writing it back.
    void setSkipTicked(bool ticked);

    void prepare() override;
    std::vector<HelpTopic> helpTopics() const override;

    QLabel* Image1;
    QCheckBox* chkSkip;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chkSkip_Click();
};

} // namespace quorlin
