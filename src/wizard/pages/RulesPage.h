#pragma once

#include "wizard/pages/WizardPage.h"

#include <memory>

class QFrame;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace quorlin {

class CalculationTree;
class ProgressTree;
class ReportRangePanel;
class RuleList;
struct RuleCollections;

/// Page 7: the calculation rules. Its tabs give guidelines, the rules found in the report's formulas (one
/// check-box entry a calculated cell, its check mark the cell's enabled flag, and at the same position of
/// the hidden `lstCalcCellNames` the cell's name), every member of the cube with its rules, and the check of
/// the calculations against a sheet's report range.
///
/// Preparing the page lists the visible worksheets of the active workbook (the report's again when a check
/// left its copy active) twice: for the rule search, each selected where the cube has a report range for
/// it, and for the check, every one not checked, the one at the first selected position picked and shown.
/// Leaving it writes each entry's check mark into its calculated cell. The rule lists are filled and
/// reordered by the examination and its redrawing; this page reads them by position. While an examination
/// runs, its progress shows in a panel over the page until Close.
class RulesPage : public WizardPage {
    Q_OBJECT

public:
    explicit RulesPage(WizardContext& context, QWidget* parent = nullptr);
    ~RulesPage() override;

    void prepare() override;
    bool leave() override;
    std::vector<HelpTopic> helpTopics() const override;

    /// "Examine Report for Rules": replaces every calculated cell of the cube by those that the chosen
    /// sheets' formulas give, showing its progress in the panel over the page, which stays, the page
    /// locked, until Close.
    void butExamine_Click();
    /// Draws the rule list again when "Rules in Report" is chosen, the calculation tree for "All Rules".
    void SSTab1_Click(int PreviousTab);
    /// Fills the rule list anew from the cube.
    void redrawSheetRules();
    void butCopyToClip_Click();
    void butSelectAll_Click();
    void butSelectNone_Click();
    /// Closes the progress panel and enables again what the examination disabled.
    void butCloseProgress_Click();
    /// Fills the calculation tree of the "All Rules" tab anew from the cube, selecting the first node whose
    /// text `toSelect` is (nothing when it is empty or names no node).
    void redrawCalcList(const QString& toSelect = {});

    QTabWidget* SSTab1;
    QListWidget* lstCalcSheets;
    QListWidget* lstRules;
    QListWidget* lstCalcCellNames;
    QPushButton* butExamine;
    QPushButton* butCopyToClip;
    QPushButton* butSelectAll;
    QPushButton* butSelectNone;
    QPushButton* butRuleUp;
    QPushButton* butRuleDown;
    CalculationTree* trvCube;
    ReportRangePanel* verification;
    QFrame* fraProgress;
    QTreeWidget* trvProgress;
    QPushButton* butCloseProgress;
    RuleList* ruleList;
    /// What the last examination found, passed on and combined.
    const RuleCollections& examinedRules() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildGeneralTab();
    QWidget* buildRulesTab();
    QWidget* buildAllRulesTab();
    QWidget* buildVerificationTab();
    void buildProgressPanel();
    /// Lays the progress panel over the tabs; called when the page is resized and when it is shown.
    void placeProgressPanel();
    void checkAll(Qt::CheckState state);
    /// What an examination disables, in order, and Close enables again.
    std::vector<QWidget*> lockedByExamination() const;

    std::unique_ptr<RuleCollections> m_examined;
    std::unique_ptr<ProgressTree> m_progress;
};

} // namespace quorlin
