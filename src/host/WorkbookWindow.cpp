/*
 * Connects the application's signals to the formula bar, grid, chart page and tabs. Commands such
 * as a tab step or closing a workbook act on the application's objects, and the view changes when
 * activeSheetChanged arrives at showSheet. That method sets the tabs first, then the page and the
 * title, which is read from the tabs' workbook. Selection changes take a separate path, from the
 * grid through showSelection to the formula bar.
 */
#include "host/WorkbookWindow.h"

#include "host/FormulaBar.h"
#include "host/SheetGrid.h"
#include "host/SheetTabs.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace quorlin {
namespace {

const QString programName = QStringLiteral("Quorlin Cube Wizard");

} // namespace

WorkbookWindow::WorkbookWindow(Application& application, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent),
      m_application(application),
      m_prompts(prompts),
      m_formulaBar(new FormulaBar),
      m_pages(new QStackedWidget),
      m_grid(new SheetGrid),
      m_chartPage(new QLabel),
      m_tabs(new SheetTabs)
{
    m_chartPage->setObjectName(QStringLiteral("chartPage"));
    m_chartPage->setText(tr("This sheet holds a chart."));
    m_chartPage->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_grid);
    m_pages->addWidget(m_chartPage);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_formulaBar);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_tabs);
    setCentralWidget(central);
    // Must come before the first showSheet, which uses m_closeAction.
    buildMenus();

    connect(&application, &Application::activeSheetChanged, this, &WorkbookWindow::showSheet);
    connect(&application, &Application::workbookClosing, this, &WorkbookWindow::forgetWorkbook);
    // Only the central widget stops painting; the menu bar lies outside it and goes on.
    connect(&application, &Application::screenUpdatingChanged, this,
            [this](bool on) { centralWidget()->setUpdatesEnabled(on); });
    connect(&application, &Application::cursorChanged, this, [this](Application::Cursor cursor) {
        if (cursor == Application::Cursor::Wait)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    });
    connect(m_grid, &SheetGrid::shownSelectionChanged, this, &WorkbookWindow::showSelection);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this), &QShortcut::activated, this,
            [this] { showNeighbourSheet(1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this), &QShortcut::activated, this,
            [this] { showNeighbourSheet(-1); });

    // The signals above report only what happens from now on, so the present state is read once
    // here.
    centralWidget()->setUpdatesEnabled(application.screenUpdating());
    showSheet(application.activeSheet());
}

WorkbookWindow::~WorkbookWindow() = default;

void WorkbookWindow::setCubeWizardCommand(std::function<void()> command)
{
    // Each call adds a Tools menu of its own, so call this once.
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    tools->addAction(tr("&Cube Wizard"), this, std::move(command));
}

void WorkbookWindow::closeEvent(QCloseEvent* event)
{
    // Without a quit check the window closes unasked. File > Quit calls close() and so passes
    // through here too.
    if (m_mayQuit && !m_mayQuit())
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

QWidget* WorkbookWindow::chartPage() const
{
    return m_chartPage;
}

void WorkbookWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &WorkbookWindow::chooseFiles);
    m_closeAction =
        file->addAction(tr("&Close"), QKeySequence::Close, this, &WorkbookWindow::closeActiveWorkbook);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    m_windowMenu = menuBar()->addMenu(tr("&Window"));
    // The list is made anew each time the menu opens, so it needs no updates as workbooks come and
    // go.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &WorkbookWindow::fillWindowMenu);
}

bool WorkbookWindow::openFile(const QString& path)
{
    // Nothing may escape into the event loop: every failure ends here, in one message.
    try {
        const Workbook* workbook = m_application.open(path);
        // Reached only once the open has succeeded, so a failed path does not change where the
        // next file dialog starts.
        m_lastFolder = QFileInfo(path).absolutePath();
        if (!workbook->data().warnings.empty())
            m_prompts.inform(
                QStringList(workbook->data().warnings.begin(), workbook->data().warnings.end()).join(' '),
                tr("Open Workbook"));
        return true;
    } catch (const Error& error) {
        m_prompts.error(error.description(), tr("Open Workbook"));
    } catch (const std::exception& error) {
        m_prompts.error(tr("%1 could not be opened: %2").arg(QFileInfo(path).fileName(), error.what()),
                        tr("Open Workbook"));
    }
    return false;
}

void WorkbookWindow::showSheet(Worksheet* sheet)
{
    Workbook* workbook = sheet ? sheet->workbook() : nullptr;
    // Tabs are rebuilt only for another workbook; a move between sheets of the same one just marks
    // a different tab. The rebuild comes first because showSheet on the tabs looks the sheet up
    // among them.
    if (m_tabs->workbook() != workbook)
        m_tabs->showWorkbook(workbook);
    m_tabs->showSheet(sheet);
    const bool chart = sheet && sheet->kind() == SheetKind::Chart;
    // A chart sheet empties the grid, so grid()->sheet() is null while the chart page shows.
    m_grid->setSheet(chart ? nullptr : sheet);
    m_pages->setCurrentWidget(chart ? static_cast<QWidget*>(m_chartPage) : m_grid);
    m_closeAction->setEnabled(workbook != nullptr);
    updateTitle();
}

void WorkbookWindow::forgetWorkbook(Workbook* workbook)
{
    // Closing a workbook in the background leaves the view alone. For the shown one the tabs must
    // be cleared here: their pointer to a destroyed workbook reads as null, so a later
    // showSheet(nullptr) would see no difference and leave the old tabs standing.
    if (m_tabs->workbook() != workbook)
        return;
    m_grid->setSheet(nullptr);
    m_tabs->showWorkbook(nullptr);
}

void WorkbookWindow::showSelection()
{
    Worksheet* sheet = m_grid->sheet();
    const CellAddress active = m_grid->shownActiveCell();
    // view() may be asked only while a sheet is shown, hence the test. For an active cell inside a
    // merge, the area is the whole merge.
    const CellRect activeArea = sheet ? m_grid->view().layout().cellOrMerge(active) : CellRect{};
    m_formulaBar->showSelection(sheet, m_grid->shownAreas(), active, activeArea);
}

void WorkbookWindow::chooseFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Open Workbook"), m_lastFolder, tr("Spreadsheet workbooks (*.xlsx);;All files (*)"));
    // A cancelled dialog gives an empty list and opens nothing. A file that fails does not stop
    // those after it.
    for (const QString& path : paths)
        openFile(path);
}

void WorkbookWindow::closeActiveWorkbook()
{
    if (Workbook* workbook = m_application.activeWorkbook())
        workbook->close();
}

void WorkbookWindow::fillWindowMenu()
{
    m_windowMenu->clear();
    int number = 0;
    for (const auto& workbook : m_application.workbooks()) {
        // The action outlives the menu's closing, until the next fill, so it holds a guarded
        // pointer and does nothing once its workbook is gone.
        const QPointer<Workbook> target = workbook.get();
        // The & makes the first digit the access key: 1 for the first workbook, and 1 again for
        // the tenth.
        QAction* action =
            m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(workbook->name()));
        action->setCheckable(true);
        action->setChecked(workbook.get() == m_application.activeWorkbook());
        connect(action, &QAction::triggered, this, [target] {
            if (target)
                target->activate();
        });
    }
    if (number == 0)
        m_windowMenu->addAction(tr("No workbook is open"))->setEnabled(false);
}

void WorkbookWindow::showNeighbourSheet(int step)
{
    // There is no wrapping: with three tabs, a step on from index 2 gives 3, which has no sheet.
    // When the active sheet has no tab, indexOf gives -1, so a step forward lands on the first tab
    // and a step back does nothing.
    const int index = m_tabs->indexOf(m_application.activeSheet()) + step;
    if (Worksheet* sheet = m_tabs->sheetAt(index))
        sheet->activate();
}

void WorkbookWindow::updateTitle()
{
    const Workbook* workbook = m_tabs->workbook();
    setWindowTitle(workbook ? QStringLiteral("%1 - %2").arg(workbook->name(), programName) : programName);
}

} // namespace quorlin
