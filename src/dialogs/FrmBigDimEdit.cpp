#include "dialogs/FrmBigDimEdit.h"

#include "foundation/DialogPositions.h"
#include "foundation/SharedState.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/cube/Cube.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace quorlin {

namespace {

/// The layout keeps the editor this far above the bottom edge and the button this far in from the right
/// and bottom edges, in twips of the window's outer size.
constexpr int editorBottomMargin = 990;
constexpr int buttonRightOffset = 1455;
constexpr int buttonBottomOffset = 885;

int pixels(int twips)
{
    return twips / twipsPerPixel;
}

} // namespace

FrmBigDimEdit::FrmBigDimEdit(SharedState& state, Prompts& prompts)
    : QWidget(nullptr, Qt::Window),
      m_state(state),
      m_errorPath(*state.errors, "frmBigDimEdit", Closer::dialog(*this))
{
    setObjectName("frmBigDimEdit");
    setWindowTitle("Edit Dimension");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 450);

    HVDimEditbig = new HVDimEditCtrl(this);
    HVDimEditbig->setObjectName("HVDimEditbig");
    HVDimEditbig->setPrompts(&prompts);
    butClose = new QPushButton("Close", this);
    butClose->setObjectName("butClose");
    butClose->setDefault(true);
    connect(butClose, &QPushButton::clicked, this, &FrmBigDimEdit::butClose_Click);
}

FrmBigDimEdit* FrmBigDimEdit::instance(const SharedState& state)
{
    return qobject_cast<FrmBigDimEdit*>(state.bigDimEditWindow.data());
}

void FrmBigDimEdit::zoom(HVDimEditCtrl& requester, SharedState& state, Prompts& prompts)
{
    Dimension* dimension = requester.dimension();
    if (!dimension)
        return;
    FrmBigDimEdit* window = instance(state);
    const bool loaded = window;
    if (!loaded) {
        window = new FrmBigDimEdit(state, prompts);
        state.bigDimEditWindow = window;
    }
    window->theDimension = dimension;
    window->theDimEdit = &requester;
    if (loaded) {
        window->raise();
        window->activateWindow();
    } else {
        window->Form_Load();
    }
}

void FrmBigDimEdit::Form_Load()
{
    m_errorPath.run([&] {
        HVDimEditbig->setFlagB(false);
        HVDimEditbig->setFlagC(false);
        HVDimEditbig->setDimension(theDimension);
        // Sizes, places and shows the window, which lays it out.
        restoreFormPos(FormTypes::ftBigDimEdit, *this);
        Form_Resize();
        // A larger editor of its own would only open another window on the same members.
        HVDimEditbig->setZoomEnabled(false);
    });
}

void FrmBigDimEdit::Form_Resize()
{
    m_errorPath.run([&] {
        const QSize outer = frameGeometry().size();
        // A window too low for the margin (minimised) gives the editor no height rather than a negative one.
        HVDimEditbig->setGeometry(HVDimEditbig->x(), HVDimEditbig->y(), outer.width(),
                                  std::max(0, outer.height() - pixels(editorBottomMargin)));
        butClose->move(outer.width() - pixels(buttonRightOffset),
                       outer.height() - pixels(buttonBottomOffset));
    });
}

Dimension* FrmBigDimEdit::dimensionStillInCube() const
{
    const Cube* cube = m_state.theCube.get();
    for (int index = 1; cube && index <= cube->dimensionCount(); ++index) {
        if (cube->dimension(index) == theDimension)
            return theDimension;
    }
    return nullptr;
}

void FrmBigDimEdit::Form_Unload()
{
    m_errorPath.run([&] {
        saveFormPos(FormTypes::ftBigDimEdit, *this);
        if (theDimEdit)
            theDimEdit->setDimension(dimensionStillInCube());
        theDimEdit = nullptr;
        theDimension = nullptr;
        // The window is deleted later; a request from now on opens a new one.
        if (m_state.bigDimEditWindow == this)
            m_state.bigDimEditWindow = nullptr;
    });
}

void FrmBigDimEdit::butClose_Click()
{
    m_errorPath.run([&] { close(); });
}

void FrmBigDimEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmBigDimEdit::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void FrmBigDimEdit::keyPressEvent(QKeyEvent* event)
{
    // Close is the default button, as Enter on a dialog would press it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        butClose_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quorlin
