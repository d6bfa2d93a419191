#pragma once

#include "dialogs/NameCheck.h"
#include "foundation/ErrorPath.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorlin {

class Prompts;
struct SharedState;

/// The small modal prompts that ask for one name: "frmLevelName" when a level is added or renamed,
/// "frmDimensionName" when a category dimension is renamed, and "frmCubeName" for a new cube. One class;
/// the kinds differ only by the table in NamePrompt.cpp (captions, control names, the check on OK and what
/// activation does).
///
/// The opener sets the caption and `lblInfo` to what is asked, puts the current name into `txtInput` when
/// renaming, calls exec() and then reads `newName`: the accepted name, or empty when the user closed the
/// prompt. OK and Close only hide the prompt, so the opener may show it again with the text still in it
/// after refusing a name that is used already; the prompts check no duplicates. Every handler runs under
/// the error path of the prompt's own module, which closes the prompt; the state's error context must exist
/// for as long as the prompt does.
class NamePrompt : public QDialog {
    Q_OBJECT

public:
    NamePrompt(NameKind kind, SharedState& state, Prompts& prompts, QWidget* parent = nullptr);

    NameKind kind() const { return m_kind; }

    /// The accepted name; empty when the user closed the prompt.
    QString newName;

    /// What is asked, set by the opener; the cube prompt has none (null).
    QLabel* lblInfo = nullptr;
    /// Named "lblInput", or "Label1" in the cube prompt.
    QLabel* lblInput = nullptr;
    /// Named "txtInput", or "edtCubeName" in the cube prompt.
    QLineEdit* txtInput = nullptr;
    /// The default button.
    QPushButton* butOK = nullptr;
    /// Named "butClose" ("Close"), or "butCancel" ("Cancel") in the cube prompt.
    QPushButton* butClose = nullptr;

    /// OK: takes the name when the check accepts it, else says why and stays open.
    void butOK_Click();
    /// Close, Cancel, Escape and the close box: no name. The cube prompt also puts back the text it had
    /// when it was shown.
    void butClose_Click();

    /// Ends the modal show as Close does.
    void reject() override;

protected:
    /// Activation: the prompt is shown, or shown anew.
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();

    NameKind m_kind;
    SharedState& m_state;
    Prompts& m_prompts;
    ErrorPath m_errorPath;
    /// The cube prompt's text when it was last shown, which Cancel puts back.
    QString m_shownText;
};

} // namespace quorlin
