#include "foundation/WaitCursor.h"

#include "platform/sheet/Application.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"

#include <QApplication>

namespace quorlin {
namespace {

/// Whether our wait cursor lies on the application's override stack. Message boxes push their own arrow
/// over it and take it off again; what is ours to remove is this one entry.
bool overrideShown = false;

Application& required(Application* excelApp)
{
    if (!excelApp)
        throw Error("mouseWait", "The wait cursor needs the spreadsheet application, which is not set.");
    return *excelApp;
}

bool waitCursorShown(const Application* excelApp)
{
    return overrideShown && excelApp && excelApp->cursor() == Application::Cursor::Wait;
}

} // namespace

void mouseWait(Application* excelApp)
{
    required(excelApp).setCursor(Application::Cursor::Wait);
    if (!overrideShown)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    overrideShown = true;
}

void mouseNormal(Application* excelApp)
{
    required(excelApp).setCursor(Application::Cursor::Default);
    if (overrideShown)
        QApplication::restoreOverrideCursor();
    overrideShown = false;
}

WaitCursor::WaitCursor(Application* excelApp) : m_excelApp(excelApp), m_wasShown(waitCursorShown(excelApp))
{
    mouseWait(excelApp);
}

WaitCursor::~WaitCursor()
{
    if (!m_wasShown)
        mouseNormal(m_excelApp);
}

} // namespace quorlin
