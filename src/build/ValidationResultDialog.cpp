#include "build/ValidationResultDialog.h"

#include "build/ReportCells.h"
#include "build/ValidationSheet.h"
#include "foundation/NamedWidget.h"
#include "foundation/SharedState.h"
#include "foundation/WizardCallbacks.h"
#include "platform/sheet/Application.h"
#include "platform/system/Error.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShowEvent>

#include <utility>

namespace quorlin {

ValidationResultDialog::ValidationResultDialog(SharedState& state, const QString& moduleName, QWidget* parent)
    : QDialog(parent), m_state(state), m_errorPath(*state.errors, moduleName, Closer::dialog(*this))
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    lblCorrect = named<QLabel>("lblCorrect", "Correct %");
    lblPerc = named<QLabel>("lblPerc");
    lblPerc->setMinimumWidth(fontMetrics().horizontalAdvance(" 100.00%"));
}

void ValidationResultDialog::setPercentageText(const QString& text)
{
    lblPerc->setText(text);
}

Workbook* ValidationResultDialog::labelWorkbook() const
{
    const Worksheet* shown = theWorkbook && theWorkbook->isOpen() ? theWorkbook->activeSheet() : nullptr;
    return shown && shown->name().compare(theSheetName, Qt::CaseInsensitive) == 0 ? theWorkbook.data()
                                                                                  : nullptr;
}

Worksheet* ValidationResultDialog::checkedSheet() const
{
    if (theWorkbook && theWorkbook->isOpen())
        return theWorkbook->sheet(theSheetName);
    return reportSheet(m_state.excelApp, theSheetName);
}

bool ValidationResultDialog::wizardAtWork() const
{
    return m_state.wizardBusy || m_state.validationRunning;
}

void ValidationResultDialog::followSpreadsheetSelection()
{
    if (m_xlEvents)
        return;
    Application* app = m_state.excelApp;
    if (!app)
        throw Error(m_errorPath.module(), "The spreadsheet is not available.");
    m_xlEvents = connect(app, &Application::sheetSelectionChange, this,
                         &ValidationResultDialog::xlEvents_SheetSelectionChange);
}

void ValidationResultDialog::closeWithCopy(bool redrawRules)
{
    closeActiveValidationCopy(m_state.excelApp);
    if (WizardCallbacks* owner = std::exchange(theControl, nullptr)) {
        owner->restoreForm();
        if (redrawRules)
            owner->redrawSheetRules();
    }
    release();
    close();
}

void ValidationResultDialog::reject()
{
    close();
}

void ValidationResultDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

void ValidationResultDialog::closeEvent(QCloseEvent* event)
{
    m_closed = true;
    m_errorPath.run([&] {
        // The close box leaves the copy open. After Close the control is already let go of.
        if (WizardCallbacks* owner = std::exchange(theControl, nullptr))
            owner->restoreForm();
        release();
    });
    // Not the dialog's own handling, which would take the close box for Escape.
    QWidget::closeEvent(event);
    if (m_runningHandlers == 0)
        deleteLater();
}

ValidationResultDialog::HandlerScope::HandlerScope(ValidationResultDialog& dialog) : m_dialog(dialog)
{
    ++m_dialog.m_runningHandlers;
}

ValidationResultDialog::HandlerScope::~HandlerScope()
{
    // Events that the handler let run may have closed the dialog; it could not go while the handler ran.
    if (--m_dialog.m_runningHandlers == 0 && m_dialog.m_closed)
        m_dialog.deleteLater();
}

void ValidationResultDialog::release()
{
    theControl = nullptr;
    forget();
    disconnect(m_xlEvents);
}

} // namespace quorlin
