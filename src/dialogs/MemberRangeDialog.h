#pragma once

#include "dialogs/MemberBuilding.h"
#include "dialogs/MemberRangeKinds.h"
#include "foundation/ErrorPath.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorlin {

class Application;
class Dimension;
class ErrorContext;
class Prompts;
class Range;
class Worksheet;

/// The member range dialogs: small windows on top of the workbook that record the row or column of labels
/// that the user selects as the dimension's member range for that sheet, and then make the members from
/// the recorded ranges (see `buildMembers`). One class serves all six; `MemberRangeKind` says which one an
/// instance is.
///
/// The wizard owns one instance of each kind. Before a capture it sets the inputs (`setDimension` for a
/// category kind, then `setApplication` and `setControl`) and calls `showForm`; in sheet-names mode it
/// calls `makeMembers` without showing the dialog. The dialog follows the spreadsheet's selection only
/// while it is showing. "New list" and "Add to list" make the members, hide the dialog and call back
/// `restoreForm` and then the kind's `restore...`, which should close the dialog; Cancel calls back
/// `restoreForm` and closes it; the close box only closes it. Closing drops the inputs, and the next
/// `showForm` opens the window afresh. The buttons then run the picker's unloading (`setUnloadPicker`).
class MemberRangeDialog : public QDialog {
    Q_OBJECT

public:
    MemberRangeDialog(MemberRangeKind kind, ErrorContext& errors, Prompts& prompts,
                      QWidget* parent = nullptr);
    ~MemberRangeDialog() override;

    const MemberRangeKindInfo& kind() const { return m_kind; }

    /// The category dimension being captured; the measures and time kinds find theirs in the cube.
    void setDimension(Dimension* aDim) { m_aDim = aDim; }
    void setApplication(Application* xlApp);
    void setControl(WizardCallbacks* theControl) { m_control = theControl; }
    /// What the buttons run when they are done with the worksheet picker.
    void setUnloadPicker(std::function<void()> unloadPicker) { m_unloadPicker = std::move(unloadPicker); }

    /// Fills the dialog from the dimension and shows it, or shows it anew when it is showing already.
    void showForm();
    /// Makes the members without deleting any, then hands back as "Add to list" does; when the dimension
    /// has no member range the dialog says so and stays as it is.
    void makeMembers();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Escape is Cancel.
    void reject() override;

private:
    Dimension& dimension() const;
    void load();
    void activateForm();
    void formActivate();
    void updateButtons();
    void handleCurrentSelection();
    void handleSelection(Worksheet* sheet, const Range& target);
    void selectedSheetChanged();
    void forgetRangeOnDoubleClick();
    void buildButton(MemberList list);
    void makeMembersWith(MemberList list);
    void cancel();
    void dropInputs();
    void activateSheet(const QString& name) const;

    const MemberRangeKindInfo& m_kind;
    ErrorContext& m_errors;
    Prompts& m_prompts;
    ErrorPath m_errorPath;

    Dimension* m_aDim = nullptr;
    QPointer<Application> m_xlApp;
    QMetaObject::Connection m_selectionConnection;
    WizardCallbacks* m_control = nullptr;
    std::function<void()> m_unloadPicker;
    /// Set by the first showing after construction or a close: the place is restored then.
    bool m_loaded = false;

    QLabel* m_label1 = nullptr;
    QListWidget* m_lstSelectedWS = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_txtRangeSelected = nullptr;
    QLabel* m_label3 = nullptr;
    QCheckBox* m_chkRangeWS = nullptr;
    QPushButton* m_butNewList = nullptr;
    QPushButton* m_butAddList = nullptr;
    QPushButton* m_butCancel = nullptr;
};

} // namespace quorlin
