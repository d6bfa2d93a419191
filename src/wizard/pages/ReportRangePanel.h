#pragma once

#include "wizard/pages/ResultSymbols.h"
#include "wizard/pages/WizardPage.h"

#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quorlin {

struct WizardContext;

/// The data page and the rules page's verification tab each show the sheets of the report with the symbol
/// of their last check, and the report range of the sheet picked, which the user may type, select in the
/// workbook or reset to the default that the member ranges give. This table holds what sets the two apart.
struct ReportRangePanelKind {
    const char* listName;
    int listTopic;
    const char* verifyName;
    const char* verifyCaption;
    int verifyTopic;
    const char* labelName;
    const char* boxName;
    int boxTopic;
    const char* selectName;
    int selectTopic;
    const char* resetName;
    int resetTopic;
    /// Shown when Select Range finds no active sheet.
    const char* noSheetMessage;
    /// The check compares the figures alone, the data check, rather than what the calculations give.
    bool dataCheck;
    /// Shown when the check finds no sheet picked.
    const char* noPickMessage;
    /// Shown when the check finds a report range that is no address.
    const char* badRangeMessage;
    /// The key's pictures, top to bottom.
    std::initializer_list<ResultSymbol> keyOrder;
    /// Worksheets alone are listed; otherwise sheets of every kind, chart sheets too.
    bool worksheetsOnly;
};

const ReportRangePanelKind& dataPagePanelKind();
const ReportRangePanelKind& rulesPagePanelKind();

/// One panel of the kind. The report ranges live in the cube, one a sheet: the box shows the picked sheet's,
/// and every change of the box's text, typed or written by code, records it there as it stands (a text that
/// is no address included; it is selected in the workbook only when it reads as one). The symbols stay until
/// the list is filled again. Each handler runs under the page's error path and, in hot-tip mode, only sends
/// its control's topic.
class ReportRangePanel : public QWidget {
    Q_OBJECT

public:
    ReportRangePanel(const ReportRangePanelKind& kind, WizardContext& context, WizardPage& page);

    /// Lists the visible sheets of the active workbook in workbook order, each not checked, none picked.
    /// From then on every check of the panel's kind marks its verdict here, a result dialog's Reload Data
    /// and Revalidate too.
    void fill();
    /// Picks the entry by code, without running `chooseSheet`; -1 picks none.
    void pickEntry(int row);
    int pickedRow() const;
    /// The text of the picked entry; empty when none is picked.
    QString pickedSheet() const;
    /// Marks the entry of exactly that text; nothing when none has it.
    void setSymbolOf(const QString& sheetName, ResultSymbol symbol);
    ResultSymbol symbolAt(int row) const;
    int entryCount() const;
    /// The first entry of exactly that text; -1 when none has it.
    int rowOf(const QString& sheetName) const;

    /// The list's click: activates the picked sheet, shows its report range (the recorded one, else the
    /// default, which is then recorded) and selects it in the workbook. Nothing without a picked entry;
    /// only the cursor changes when the workbook has no such sheet.
    void chooseSheet();
    /// The box's change: records its text as the picked sheet's report range when it differs from the one
    /// recorded.
    void rangeChanged();
    /// Select Range: opens the report data range dialog over the workbook, whose address comes back through
    /// `showCapturedAddress`.
    void selectRange();
    /// Reset to Default: forgets the picked sheet's report range and chooses the sheet again.
    void resetRange();
    /// Writes the address that the report data range dialog returned into the box.
    void showCapturedAddress(const QString& address);

    std::vector<WizardPage::HelpTopic> helpTopics() const;

    /// "Verify Data Coordinates" or "Verify Calculations": makes the picked sheet the active one (the user
    /// may have gone to another since picking it), builds the cube from it alone, its figures only for the
    /// data check and its typed figures with the calculations for the other, compares the sheet with the
    /// cube and shows the verdict beside the sheet's name. Nothing while the wizard is busy; a stopped load
    /// or a failed build leaves the verdict as it was.
    void verify();

    QTreeWidget* sheetList;
    QPushButton* verifyButton;
    QGroupBox* key;
    QLabel* rangeLabel;
    QLineEdit* rangeBox;
    QPushButton* selectButton;
    QPushButton* resetButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The picked sheet must be in the active workbook, and is made active: the load and the comparison
    /// read the active sheet. False, after telling the user, otherwise.
    bool activatePickedSheet(const QString& sheetName);

    const ReportRangePanelKind& m_kind;
    WizardContext& m_context;
    WizardPage& m_page;
};

} // namespace quorlin
