#pragma once

#include "foundation/ErrorPath.h"
#include "platform/cube/DataRange.h"

#include <QDialog>
#include <QMetaObject>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

namespace quorlin {

class Range;
class WizardCallbacks;
class Worksheet;
struct SharedState;

/// The report range of the spreadsheet's active sheet as the dialog first shows it: the cube's recorded one,
/// or else the default that the member ranges give, which is then recorded when its address is not empty.
/// Nothing when neither exists. Called on each activation of the report data range dialog.
std::optional<DataRange> shownReportRange(SharedState& state);

/// The report data range dialog: the data and rules pages open it modeless over the spreadsheet, while the
/// wizard is minimised, to take a sheet's report range from the cells the user selects. The opener sets
/// `theControl` and `xlSheet` (the active sheet) and calls showModeless. Each activation selects the sheet's
/// report range; the label follows the selection on `xlSheet`. OK, and the close box alike, hand the address
/// of the spreadsheet's current selection to `theControl->restoreData`, once, which brings the wizard back
/// and closes the dialog.
///
/// The dialog deletes itself when it closes (its owner holds it by QPointer). Every handler runs under the
/// error path of module "frmGetDataRange", which closes the dialog; the state's error context must exist for
/// as long as the dialog does.
class FrmDataRange : public QDialog {
    Q_OBJECT

public:
    explicit FrmDataRange(SharedState& state, QWidget* parent = nullptr);

    /// Whom to hand the address to; held until the dialog closes or OK.
    WizardCallbacks* theControl = nullptr;

    /// The sheet that was active when the dialog was opened; its selection events update the label.
    Worksheet* xlSheet() const { return m_xlSheet; }
    void setXlSheet(Worksheet* xlSheet);

    /// Shows the dialog: the first time at its remembered place.
    void showModeless();

    /// The range text: the report range's address when shown, then "Selected Range : " and the selection.
    QLabel* lblRange = nullptr;
    QPushButton* butOK = nullptr;

    void butOK_Click();
    void xlSheet_SelectionChange(const Range& Target);

    /// Escape closes the dialog, as the close box does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    /// Every closing: hands the selection back when the owner is still held, and remembers the place.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    /// The address of the spreadsheet's current selection.
    QString selectedAddress() const;

    SharedState& m_state;
    ErrorPath m_errorPath;
    Worksheet* m_xlSheet = nullptr;
    QMetaObject::Connection m_selectionEvents;
    bool m_loaded = false;
};

} // namespace quorlin
