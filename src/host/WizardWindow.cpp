#include "host/WizardWindow.h"

#include "host/FirstStart.h"
#include "platform/system/Prompts.h"
#include "wizard/HVVantricCtrl.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace quorlin {

WizardWindow::WizardWindow(SharedState& state, ErrorContext& errors, Prompts& prompts,
                           Application& spreadsheet, QWidget* beside)
    : QWidget(nullptr, Qt::Window),
      m_state(state),
      m_errors(errors),
      m_prompts(prompts),
      m_spreadsheet(spreadsheet),
      m_beside(beside)
{
    setObjectName("WizardWindow");
    // The program ends with the workbook window, whatever the wizard's window is doing.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WizardWindow::~WizardWindow() = default;

HVVantricCtrl* WizardWindow::control() const
{
    return m_control;
}

bool WizardWindow::running() const
{
    return m_control && !m_ended;
}

void WizardWindow::open()
{
    if (!running())
        start();
    show();
    raise();
    activateWindow();
}

void WizardWindow::start()
{
    delete m_control;
    m_ended = false;
    auto* control = new HVVantricCtrl(m_state, m_errors, m_prompts, this);
    m_control = control;
    layout()->addWidget(control);
    setWindowTitle(control->lastStepDescription());
    connect(control, &HVVantricCtrl::stepDescription, this,
            [this](const QString& description, int) { setWindowTitle(description); });
    connect(control, &HVVantricCtrl::minimizeForm, this, &QWidget::hide);
    connect(control, &HVVantricCtrl::restoreForm, this, [this] {
        show();
        raise();
    });
    connect(control, &HVVantricCtrl::wizardResult, this, [this](bool) {
        m_ended = true;
        close();
    });

    control->setSelectedApp(applicationFilePath());
    control->setExcelApp(&m_spreadsheet);
    control->begin();

    resize(sizeHint().expandedTo(QSize(560, 460)));
    placeBesideWorkbook();
}

namespace {

/// Until the window system has framed a window just shown, its place and frame are not known, and moving it
/// would put its title bar off the screen. Waits for that a short while at most.
void waitForFrame(QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    while (window.isVisible() && window.windowHandle() && window.windowHandle()->frameMargins().isNull() &&
           waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

} // namespace

void WizardWindow::placeBesideWorkbook()
{
    if (!m_beside)
        return;
    const QScreen* screen = m_beside->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const int gap = 8;
    waitForFrame(*m_beside);
    QRect workbook = m_beside->frameGeometry();
    if (workbook.right() + gap + frameGeometry().width() > room.right()) {
        // Too little room on the right: the workbook moves to the left edge and gives up width, down to a
        // third of the screen.
        const int frameWidth = workbook.width() - m_beside->width();
        const int workbookWidth = std::max(room.width() / 3, room.width() - frameGeometry().width() - gap);
        m_beside->resize(workbookWidth - frameWidth, m_beside->height());
        if (workbook.topLeft() != room.topLeft())
            m_beside->windowHandle()->setFramePosition(room.topLeft());
        workbook = QRect(room.topLeft(), QSize(workbookWidth, workbook.height()));
    }
    const int left =
        std::min(workbook.right() + gap, std::max(room.left(), room.right() - frameGeometry().width()));
    move(left, workbook.top());
}

bool WizardWindow::mayQuit()
{
    if (!running() || !m_control->cubeChangesMade())
        return true;
    return m_prompts.ask(tr("The Cube has not been built.  Do you want to quit all the same?"),
                         tr("Warning"));
}

void WizardWindow::closeEvent(QCloseEvent* event)
{
    // Only the user's close box is Cancel; the wizard's end and the error path close the window in code.
    if (event->spontaneous() && running()) {
        m_control->butCancel_Click();
        if (!m_ended) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace quorlin
