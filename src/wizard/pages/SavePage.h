#pragma once

#include "wizard/pages/WizardPage.h"

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace quorlin {

/// Page 8: the cube's name and description, the sheets whose figures the build loads and its options.
/// Next is not offered here; Finish, captioned "Build" from the first time the page is shown on, builds
/// from what the page holds.
///
/// Preparing the page shows the cube's name ("Untitled" for none) and its description, and lists the
/// visible sheets of the active workbook (the report's again when a check left its copy active), each
/// selected when the cube has a report range for it. Whenever the name changes, "Initialize Cube" is ticked
/// exactly when no cube database of that name exists beside the application file; the user may change it
/// afterwards.
class SavePage : public WizardPage {
    Q_OBJECT

public:
    explicit SavePage(WizardContext& context, QWidget* parent = nullptr);

    void prepare() override;
    std::vector<HelpTopic> helpTopics() const override;

    /// What the build reads.
    QString cubeName() const;
    void setCubeName(const QString& name);
    QString cubeDescription() const;
    QStringList sheetsToLoad() const;

    void lstSheets_Click();
    void edtModelName_Change();
    void edtModelDescription_Change();
    void chkLoadParents_Click();
    void chkLoadConstants_Click();
    void chkInitialise_Click();

    QLineEdit* edtModelName;
    QLineEdit* edtModelDescription;
    QListWidget* lstSheets;
    QCheckBox* chkLoadParents;
    QCheckBox* chkLoadConstants;
    QCheckBox* chkInitialise;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// A load option stays ticked only while a sheet is selected to load.
    void keepOptionOnlyWithSheets(QCheckBox& option, int topic);
};

} // namespace quorlin
