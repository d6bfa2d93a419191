/*
 * Asks for a level, dimension or cube name in one modal dialog whose texts and behaviour come from
 * a small table. OK passes the text to checkName and closes only when the name is accepted,
 * leaving it in newName; every way of cancelling goes through butClose_Click, which empties
 * newName. Each show by the program runs Form_Activate, which prepares the input box as the kind
 * wants it.
 */
#include "dialogs/NamePrompt.h"

#include "foundation/SharedState.h"
#include "platform/system/Prompts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace quorlin {

namespace {

// What Form_Activate does with the input box. RememberText also makes butClose_Click put the text
// back.
enum class OnActivate { Nothing, SelectText, RememberText };

/// What sets the three prompts apart.
struct PromptKind {
    const char* objectName;
    const char* caption;
    const char* labelName;
    const char* label;
    const char* inputName;
    const char* closeName;
    const char* closeCaption;
    bool hasInfo;
    bool onTop;
    OnActivate onActivate;
};

// The rows are static, so the returned reference stays valid. Cube leaves the switch and takes the
// return at the end, which gives every path a result.
const PromptKind& promptKind(NameKind kind)
{
    static const PromptKind level{"frmLevelName", "Level", "lblInput", "Level Name :", "txtInput",
                                  "butClose",     "Close", true,       false,          OnActivate::Nothing};
    static const PromptKind dimension{"frmDimensionName",
                                      "Dimension",
                                      "lblInput",
                                      "Dimension Name :",
                                      "txtInput",
                                      "butClose",
                                      "Close",
                                      true,
                                      false,
                                      OnActivate::SelectText};
    static const PromptKind cube{
        "frmCubeName", "New Cube", "Label1", "Enter Cube Name:",      "edtCubeName", "butCancel",
        "Cancel",      false,      true,     OnActivate::RememberText};
    switch (kind) {
    case NameKind::Level:
        return level;
    case NameKind::Dimension:
        return dimension;
    case NameKind::Cube:
        break;
    }
    return cube;
}

// The line has no parent yet; it gets one, and with it an owner, when its layout is installed in
// the dialog.
QFrame* separator(const QString& name)
{
    auto* line = new QFrame;
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The table's object name also serves as the module name for the error path, so promptKind is
// already called in the initialiser list.
NamePrompt::NamePrompt(NameKind kind, SharedState& state, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      m_state(state),
      m_prompts(prompts),
      m_errorPath(*state.errors, promptKind(kind).objectName, Closer::dialog(*this))
{
    const PromptKind& table = promptKind(kind);
    setObjectName(table.objectName);
    setWindowTitle(table.caption);
    setModal(true);
    if (table.onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* image = new QLabel;
    image->setObjectName("Image1");
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize));
    image->setAlignment(Qt::AlignTop);

    lblInput = new QLabel(table.label);
    lblInput->setObjectName(table.labelName);
    txtInput = new QLineEdit;
    txtInput->setObjectName(table.inputName);
    // Leaves room for about 36 average characters in the dialog's font, whatever its size.
    txtInput->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    lblInput->setBuddy(txtInput);
    butOK = new QPushButton("OK");
    butOK->setObjectName("butOK");
    butOK->setDefault(true);
    butClose = new QPushButton(table.closeCaption);
    butClose->setObjectName(table.closeName);

    auto* fields = new QVBoxLayout;
    // The cube prompt gets neither the information label nor the two separators.
    if (table.hasInfo) {
        lblInfo = new QLabel;
        lblInfo->setObjectName("lblInfo");
        QFont bold = lblInfo->font();
        bold.setBold(true);
        lblInfo->setFont(bold);
        fields->addWidget(lblInfo);
        fields->addWidget(separator("Line1"));
    }
    fields->addWidget(lblInput);
    fields->addWidget(txtInput);
    fields->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(image);
    top->addLayout(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butOK);
    buttons->addWidget(butClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    if (table.hasInfo)
        layout->addWidget(separator("Line2"));
    layout->addLayout(buttons);

    setTabOrder(txtInput, butOK);
    setTabOrder(butOK, butClose);
    // The icon and labels take no typing, so the box has the focus as the prompt opens.
    txtInput->setFocus();

    connect(butOK, &QPushButton::clicked, this, &NamePrompt::butOK_Click);
    connect(butClose, &QPushButton::clicked, this, &NamePrompt::butClose_Click);
}

void NamePrompt::butOK_Click()
{
    m_errorPath.run([&] {
        const NameCheck check = checkName(m_kind, txtInput->text());
        // The message comes before the outcome is looked at, because an accepted name can carry
        // one too: a dimension name with illegal characters shows its notice and then closes the
        // prompt. A refused name shows its message and stays, and an ignored one stays silently.
        if (check.message)
            m_prompts.error(*check.message, check.title);
        if (check.outcome != NameCheck::Outcome::Accept)
            return;
        // Set before accept(), so the name is ready as soon as the caller learns of the
        // acceptance.
        newName = check.name;
        QDialog::accept();
    });
}

void NamePrompt::butClose_Click()
{
    m_errorPath.run([&] {
        // The cube prompt goes back to the text it was shown with: opened with "Sales" and changed
        // to "Costs", it holds "Sales" again after Cancel. The other kinds keep what was typed.
        if (promptKind(m_kind).onActivate == OnActivate::RememberText)
            txtInput->setText(m_shownText);
        newName.clear();
        QDialog::reject();
    });
}

// Escape and the close box arrive here through QDialog, so they act like the button.
// butClose_Click has to name QDialog::reject explicitly, as a plain reject() would come back here
// without end.
void NamePrompt::reject()
{
    butClose_Click();
}

void NamePrompt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no activation.
    if (!event->spontaneous())
        Form_Activate();
}

void NamePrompt::Form_Activate()
{
    // When activation is skipped, m_shownText keeps its earlier value and the box is left alone.
    if (skipActivationAfterError(m_state))
        return;
    m_errorPath.run([&] {
        switch (promptKind(m_kind).onActivate) {
        case OnActivate::Nothing:
            break;
        case OnActivate::SelectText:
            // With the whole text selected, typing replaces a name that was filled in beforehand.
            txtInput->selectAll();
            break;
        case OnActivate::RememberText:
            // Taken anew at every activation, so text set before a show is what Cancel restores.
            m_shownText = txtInput->text();
            txtInput->setFocus();
            break;
        }
    });
}

} // namespace quorlin
