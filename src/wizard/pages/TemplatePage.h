#pragma once

#include "wizard/pages/WizardPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorlin {

/// Page 1: the cube to start from. Preparing the page lists the cubes kept in the host's application file;
/// leaving it makes the chosen one current: a new "Untitled" cube, the stored cube selected in the list, or
/// the cube in the autosave file. A choice that finds nothing (an empty list, no autosave file) leaves the
/// current cube as it is. The option buttons keep the user's last choice between visits.
class TemplatePage : public WizardPage {
    Q_OBJECT

public:
    explicit TemplatePage(WizardContext& context, QWidget* parent = nullptr);

    void prepare() override;
    bool leave() override;
    std::vector<HelpTopic> helpTopics() const override;

    QRadioButton* radBlankModel;
    QRadioButton* radExisting;
    QComboBox* cmbExisting;
    QRadioButton* radWeb;
    QLineEdit* edtWeb;
    QPushButton* butConnect;
    QRadioButton* rdAutosaveCube;

private:
    void cmbExisting_Click();
    void radExisting_Click();
    void radBlankModel_Click();
    void radWeb_Click();
    void edtWeb_Change();
    void butConnect_Click();

    /// Set while the page fills its list, so that the list's own selection chooses no option.
    bool m_fillingExistingList = false;
};

} // namespace quorlin
