/*
 * Lists the collective name rows that the cube yields for one dimension type and renames an entry
 * through a prompt. Each showing leads from showEvent through Form_Activate to setupListDims,
 * which rebuilds the table from `aCube`, so that pointer must be set first. A right press goes
 * from the event filter to lstDims_MouseDown, whose selected row is what the menu's action later
 * works on. The cells of that row are the key for the rename, so they must keep matching the names
 * in the cube.
 */
#include "dialogs/FrmCollectiveNames.h"

#include "dialogs/CollectiveNames.h"
#include "foundation/ColumnWidths.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorlin {

namespace {

/// What sets the two dialogs apart.
struct DialogKind {
    // Serves as the module name for the error path and for the errors thrown here, besides naming
    // the widget.
    const char* objectName;
    DimensionType dimensionType;
    const char* prompt;
};

// Both tables are static, so the returned reference stays good for the whole run.
const DialogKind& dialogKind(CollectiveNamesKind kind)
{
    static const DialogKind category{"frmCollectiveNames", DimensionType::Category, "Collective Name"};
    static const DialogKind time{"frmTimeCollectiveNames", DimensionType::Time, "Collective Name:"};
    return kind == CollectiveNamesKind::Time ? time : category;
}

// The values index the cells of a row, so their order must match the header labels and the cell
// list in setupListDims.
enum Column { DimensionColumn, SampleColumn, NameColumn };

} // namespace

FrmCollectiveNames::FrmCollectiveNames(CollectiveNamesKind kind, SharedState& state, Prompts& prompts,
                                       QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      m_state(state),
      m_prompts(prompts),
      m_errorPath(*state.errors, dialogKind(kind).objectName, Closer::dialog(*this))
{
    setObjectName(dialogKind(kind).objectName);
    setWindowTitle("Collective Names");
    setModal(true);

    auto* image = new QLabel;
    image->setObjectName("Image1");
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize));
    image->setAlignment(Qt::AlignTop);
    lblInfo =
        new QLabel("You can modify the collective names of a group of members. Right click in the row you "
                   "wish to modify and edit the collective name.");
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);

    lstDims = new QTreeWidget;
    lstDims->setObjectName("lstDims");
    lstDims->setRootIsDecorated(false);
    lstDims->setHeaderLabels({"Dimension", "Members Sample", "Collective Name"});
    // Mouse presses in a tree go to its viewport, so a filter on the tree itself would miss them.
    // The positions are viewport coordinates too, which is what itemAt and mapToGlobal in
    // lstDims_MouseDown work with.
    lstDims->viewport()->installEventFilter(this);

    butOK = new QPushButton("OK");
    butOK->setObjectName("butOK");
    butOK->setDefault(true);
    butClose = new QPushButton("Close");
    butClose->setObjectName("butClose");

    mnuLevMenu = new QMenu(this);
    mnuLevMenu->setObjectName("mnuLevMenu");
    mnuModifyCollectiveName = mnuLevMenu->addAction("Modify Collective Name", this,
                                                    &FrmCollectiveNames::mnuModifyCollectiveName_Click);
    mnuModifyCollectiveName->setObjectName("mnuModifyCollectiveName");

    auto* top = new QHBoxLayout;
    top->addWidget(image);
    top->addWidget(lblInfo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butOK);
    buttons->addWidget(butClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lstDims, 1);
    layout->addLayout(buttons);

    connect(butOK, &QPushButton::clicked, this, &FrmCollectiveNames::butOK_Click);
    connect(butClose, &QPushButton::clicked, this, &FrmCollectiveNames::butClose_Click);
}

void FrmCollectiveNames::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no activation.
    if (!event->spontaneous())
        Form_Activate();
}

// A right press is swallowed after it is handled, so the tree does not apply its own selection
// rules to it; other presses go on to the tree as usual.
bool FrmCollectiveNames::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstDims->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        lstDims_MouseDown(mouse->button(), mouse->position().toPoint());
        return mouse->button() == Qt::RightButton;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmCollectiveNames::Form_Activate()
{
    if (skipActivationAfterError(m_state))
        return;
    m_errorPath.run([&] { setupListDims(); });
}

void FrmCollectiveNames::setupListDims()
{
    m_errorPath.run([&] {
        // Cleared before the cube is checked, so a missing cube leaves an empty table and not the
        // rows of an earlier showing.
        lstDims->clear();
        if (!aCube)
            throw Error(dialogKind(m_kind).objectName, "There is no cube to list.");
        for (const CollectiveNameRow& row : collectiveNameRows(*aCube, dialogKind(m_kind).dimensionType))
            new QTreeWidgetItem(lstDims, {row.dimension, row.sample, row.collectiveName});
        autosizeColumns(*lstDims);
    });
}

void FrmCollectiveNames::lstDims_MouseDown(Qt::MouseButton button, const QPoint& at)
{
    m_errorPath.run([&] {
        if (button != Qt::RightButton)
            return;
        QTreeWidgetItem* row = lstDims->itemAt(at);
        if (!row)
            return;
        lstDims->clearSelection();
        lstDims->setCurrentItem(row);
        row->setSelected(true);
        // popup returns at once and the action runs later, so the selection made above is the only
        // thing that tells mnuModifyCollectiveName_Click which row was meant.
        mnuLevMenu->popup(lstDims->viewport()->mapToGlobal(at));
    });
}

void FrmCollectiveNames::mnuModifyCollectiveName_Click()
{
    m_errorPath.run([&] {
        const auto selected = lstDims->selectedItems();
        if (selected.isEmpty() || !aCube)
            return;
        QTreeWidgetItem& row = *selected.first();
        const QString answer =
            m_prompts.input(dialogKind(m_kind).prompt, "Modify Collective Name", row.text(NameColumn));
        // The cube changes first and the cell only after a true result, so a refused name leaves
        // the row as it was. For a row holding Region and Cities with the answer Towns, the cube
        // is asked to rename Cities in Region to Towns; the cell then reads Towns, which is the
        // old name for the next rename.
        if (!renameCollectiveName(*aCube, row.text(DimensionColumn), row.text(NameColumn), answer, m_prompts))
            return;
        row.setText(NameColumn, answer);
        autosizeColumns(*lstDims);
    });
}

void FrmCollectiveNames::butOK_Click()
{
    hide();
    done(Accepted);
}

// Differs from OK only in the result code: renames are already in the cube, so closing this way
// takes nothing back.
void FrmCollectiveNames::butClose_Click()
{
    hide();
    done(Rejected);
}

} // namespace quorlin
