#pragma once

#include "foundation/ErrorPath.h"

#include <QDialog>
#include <QMetaObject>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorlin {

class Application;
class Dimension;
class Prompts;
class Range;
class WizardCallbacks;
class Worksheet;
struct SharedState;

/// The worksheet picker, the first dialog of every member capture. The wizard sets the inputs and calls
/// showModeless; the user chooses the worksheets of the active workbook that the dimension's members come
/// from, or ticks "Use selected worksheet names as list" to make the sheet names the members. OK stores the
/// chosen names on the dimension and calls back `restoreDimension`, which hides the picker and opens the
/// member range dialog; the picker then stays alive and hidden until that dialog closes it. Cancel calls back
/// `restoreForm`; the close box does not, and leaves the host's window as it is.
///
/// While the picker is showing, a selection in the spreadsheet is a shortcut: a single row or column is
/// recorded as the dimension's member range on its sheet and OK runs. A hidden picker takes no selections,
/// so that a click in the spreadsheet after a range dialog has gone cannot overwrite the recorded range.
///
/// The picker deletes itself when it closes (its owner holds it by QPointer). Every handler runs under the
/// error path of module "frmGetExcelSheets", which closes the picker; the state's error context must exist
/// for as long as the picker does.
class FrmWorksheets : public QDialog {
    Q_OBJECT

public:
    FrmWorksheets(SharedState& state, Prompts& prompts, QWidget* parent = nullptr);

    /// Whom to call back; dropped when the picker closes.
    WizardCallbacks* theControl = nullptr;
    /// The category dimension being captured; read only when `selectedDim` is 3.
    Dimension* aDim = nullptr;
    /// 1 the measures, 2 the time, 3 the category dimension `aDim`.
    int selectedDim = 0;

    /// The source of the selection events: the same application as the state's. Dropped when the picker
    /// closes.
    Application* xlApp() const { return m_xlApp; }
    void setXlApp(Application* xlApp);

    /// Shows the picker: the first time it fills itself from the inputs and takes its remembered place;
    /// later it keeps its list, selection and check box and works with the inputs as they are now.
    void showModeless();

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    /// Several entries can be selected; each click toggles one.
    QListWidget* lstSheets = nullptr;
    QCheckBox* chkSheetName = nullptr;
    QPushButton* butSelectAll = nullptr;
    QPushButton* butUnselectAll = nullptr;
    QPushButton* butWSOk = nullptr;
    QPushButton* butWSCancel = nullptr;

    void butSelectAll_Click();
    void butUnselectAll_Click();
    /// Also when the check box's value is set by code, except while the picker fills itself.
    void chkSheetName_Click();
    void butWSOk_Click();
    void butWSCancel_Click();
    /// The selection shortcut; does nothing while the picker is not showing.
    void xlApp_SheetSelectionChange(Worksheet* Sh, const Range& Target);

    /// Escape is Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    /// Every closing, the close box included: drops `theControl` and `xlApp`, and nothing more.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    /// Whether the active workbook has the sheet; says so when it has not.
    bool sheetFound(const QString& sheetName);
    /// The dimension that `selectedDim` names; throws when there is none.
    Dimension& dimension() const;
    void selectAll(bool selected);

    SharedState& m_state;
    Prompts& m_prompts;
    ErrorPath m_errorPath;
    Application* m_xlApp = nullptr;
    QMetaObject::Connection m_selectionEvents;
    bool m_loaded = false;
    bool m_isLoading = false;
};

} // namespace quorlin
