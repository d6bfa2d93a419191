/*
 * Shows the current cube as a tree of dimensions, members and calculated cells, and edits those
 * cells through a context menu. calculationTreeNodes flattens the cube into a list, from which
 * redrawCalcList builds the items. A mouse press marks a node in m_dropHighlighted and picks the
 * member for a new calculation; mnuCalcs_Click then enables the menu items that suit the mark, and
 * the edit and remove handlers find their cell through it. A redraw deletes the nodes and drops
 * the mark, so those two need a new press afterwards.
 */
#include "wizard/pages/CalculationTree.h"

#include "foundation/SharedState.h"
#include "foundation/UpdateLock.h"
#include "foundation/WaitCursor.h"
#include "foundation/WizardCallbacks.h"
#include "platform/cube/CalculatedCell.h"
#include "platform/cube/Cube.h"
#include "platform/system/Prompts.h"
#include "rules/EditedDescription.h"
#include "rules/FrmCalcEditor.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTreeWidgetItemIterator>

namespace quorlin {

namespace {

// Each node stores its key under keyRole. Only calculation nodes fill tagRole, so the others read
// back an empty tag.
const int keyRole = Qt::UserRole;
const int tagRole = Qt::UserRole + 1;
const QString calculationTag = QStringLiteral("CC");
/// The editor's kind for a custom formula, under which an existing cell is edited too.
const int customFormula = 8;

// The values index m_images and are what CalcTreeNode::image holds, so this order and the icon
// list in the constructor must change together.
enum Image { noImage, measureImage, dimensionImage, calculationImage };

QPixmap blankPicture()
{
    // A new pixmap starts with undefined content; without the fill, the area around the drawing
    // would not be transparent.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    return picture;
}

/// A ruler, for a measure.
QIcon measureIcon()
{
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setPen(QColor(90, 70, 20));
    painter.setBrush(QColor(235, 200, 90));
    painter.drawRect(1, 5, 13, 6);
    // Ticks stand at x = 3, 6, 9 and 12. The odd ones end at y = 7 and the even ones at 8, so
    // short and long alternate.
    for (int x = 3; x < 14; x += 3)
        painter.drawLine(x, 5, x, x % 2 ? 7 : 8);
    return QIcon(picture);
}

/// A box seen from a corner, for a dimension.
QIcon dimensionIcon()
{
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(30, 60, 120));
    painter.setBrush(QColor(120, 160, 220));
    painter.drawPolygon(QPolygonF{QPointF(2, 5), QPointF(5, 2), QPointF(14, 2), QPointF(11, 5)});
    painter.drawPolygon(QPolygonF{QPointF(11, 5), QPointF(14, 2), QPointF(14, 11), QPointF(11, 14)});
    painter.setBrush(QColor(160, 195, 240));
    painter.drawRect(QRectF(2, 5, 9, 9));
    return QIcon(picture);
}

/// A sheet with an equals sign, for a calculated cell.
QIcon calculationIcon()
{
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setPen(QColor(40, 100, 40));
    painter.setBrush(QColor(215, 240, 210));
    painter.drawRect(2, 1, 11, 13);
    painter.drawLine(5, 6, 10, 6);
    painter.drawLine(5, 9, 10, 9);
    return QIcon(picture);
}

} // namespace

// Parents are given as positions, not pointers, because the vector may move its elements as it
// grows. A first dimension with two members, the first of them with one calculated cell, gives
// positions 0 to 3 with the parents -1, 0, 1 and 0.
std::vector<CalcTreeNode> calculationTreeNodes(const Cube& cube)
{
    std::vector<CalcTreeNode> nodes;
    const Dimension* measures = cube.measuresDimension();
    const QString measuresName = measures ? measures->name() : QString();
    // Dimensions, hierarchies and members count from 1, positions in the list from 0.
    for (int d = 1; d <= cube.dimensionCount(); ++d) {
        const Dimension& dimension = *cube.dimension(d);
        // Taken before the push, when the size is the position that the new node will get.
        const int dimensionNode = int(nodes.size());
        nodes.push_back(
            {CalcTreeNode::Kind::Dimension, "K" + dimension.name(), dimension.name(), dimensionImage, -1});
        // A dimension without a hierarchy still has its own node, with nothing under it.
        const Hierarchy* hierarchy = dimension.hierarchy(1);
        const int memberCount = hierarchy ? hierarchy->memberCount() : 0;
        // Without a measures dimension measuresName is empty; testing the pointer first keeps a
        // dimension with an empty name from matching it.
        const int image = measures && dimension.name() == measuresName ? measureImage : noImage;
        for (int m = 1; m <= memberCount; ++m) {
            const Member& member = *hierarchy->member(m);
            const QString path = member.fullPathI();
            const int memberNode = int(nodes.size());
            nodes.push_back({CalcTreeNode::Kind::Member, "K" + path, member.name(), image, dimensionNode});
            for (const CalculatedCell* cell : cube.calculatedCellsForMember(path))
                nodes.push_back({CalcTreeNode::Kind::Calculation, calculationTag + cell->name(), cell->name(),
                                 calculationImage, memberNode});
        }
    }
    return nodes;
}

CalculationTree::CalculationTree(WizardContext& context, std::function<bool()> sendsHotTip, QWidget* parent)
    : QTreeWidget(parent),
      showEditorModeless([](FrmCalcEditor& editor) { editor.showModeless(); }),
      showEditorModal([](FrmCalcEditor& editor) { editor.exec(); }),
      m_context(context),
      m_sendsHotTip(std::move(sendsHotTip)),
      m_images{QIcon(), measureIcon(), dimensionIcon(), calculationIcon()}
{
    setObjectName("trvCube");
    setHeaderHidden(true);
    // Many members under a dimension: rows of one height spare the tree measuring each.
    setUniformRowHeights(true);
    buildMenu();
    connect(this, &QTreeWidget::itemClicked, this, [this] { trvCube_Click(); });
}

CalculationTree::~CalculationTree()
{
    // The editor does not outlive the wizard. Unbound first, it calls nothing back as it goes.
    if (m_editor) {
        m_editor->theControl = nullptr;
        delete m_editor;
    }
}

void CalculationTree::buildMenu()
{
    mnuCalcs = new QMenu(tr("Calcs"), this);
    mnuCalcs->setObjectName("mnuCalcs");
    mnuGrowth = addKind("mnuGrowth", tr("Growth"), 2);
    mnuTimeSeries = addKind("mnuTimeSeries", tr("Time Series"), 3);
    mnuRatio = addKind("mnuRatio", tr("Ratio"), 4);
    mnuDifference = addKind("mnuDifference", tr("Difference"), 5);
    mnuPercentDifference = addKind("mnuPercentDifference", tr("Percent of Difference"), 6);
    mnuPercentMarkup = addKind("mnuPercentMarkup", tr("Percent Markup"), 7);
    mnuCustom = addKind("mnuCustom", tr("Custom Formula"), customFormula);
    mnuBalance = addKind("mnuBalance", tr("Balance"), 9);
    mnuVariance = addKind("mnuVariance", tr("Variance"), 10);
    mnuCalcs->addSeparator()->setObjectName("mnuBlank1");
    mnuEditExisting =
        mnuCalcs->addAction(tr("Edit Existing Rule"), this, &CalculationTree::mnuEditExisting_Click);
    mnuEditExisting->setObjectName("mnuEditExisting");
    mnuCalcs->addSeparator()->setObjectName("mnuBlank2");
    mnuRemove = mnuCalcs->addAction(tr("Remove"), this, &CalculationTree::mnuRemove_Click);
    mnuRemove->setObjectName("mnuRemove");
    // Runs at each opening, before the menu is seen, so the items always fit the node marked last.
    connect(mnuCalcs, &QMenu::aboutToShow, this, &CalculationTree::mnuCalcs_Click);
}

QAction* CalculationTree::addKind(const char* name, const QString& caption, int calcType)
{
    // The lambda keeps its own copy of the number, so one handler serves all nine kinds.
    QAction* item = mnuCalcs->addAction(caption, this, [this, calcType] { newCalculation(calcType); });
    item->setObjectName(name);
    return item;
}

void CalculationTree::redrawCalcList(const QString& toSelect)
{
    m_context.errorPath.run([&] {
        UpdateLock lock(*this);
        WaitCursor wait(m_context.state.excelApp);
        // This deletes the items, so a mark kept beyond it would point to a deleted node.
        clear();
        m_dropHighlighted = nullptr;
        const Cube* cube = m_context.state.theCube.get();
        const std::vector<CalcTreeNode> nodes =
            cube ? calculationTreeNodes(*cube) : std::vector<CalcTreeNode>();

        // Children go under parents that are not in the tree yet, and the dimensions in at once, so that
        // the view takes in the whole tree in one go.
        std::vector<QTreeWidgetItem*> items(nodes.size());
        QList<QTreeWidgetItem*> dimensions;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const CalcTreeNode& node = nodes[i];
            // Parents come before their children in the list, so items[node.parent] is already
            // made. A dimension's item has no owner until addTopLevelItems hands it to the tree,
            // and its whole branch with it.
            auto* item = node.parent < 0 ? new QTreeWidgetItem : new QTreeWidgetItem(items[node.parent]);
            item->setText(0, node.text);
            item->setData(0, keyRole, node.key);
            if (node.kind == CalcTreeNode::Kind::Calculation)
                item->setData(0, tagRole, calculationTag);
            if (node.image != noImage)
                item->setIcon(0, m_images.at(node.image));
            if (node.parent < 0)
                dimensions << item;
            items[i] = item;
        }
        addTopLevelItems(dimensions);

        // Expanding and scrolling need items that the tree already holds, so this part has to
        // follow addTopLevelItems.
        if (toSelect.isEmpty())
            return;
        // Nodes are compared by text, not by key: if a dimension and a member further down bear
        // the same name, the dimension is taken.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].text == toSelect) {
                setCurrentItem(items[i]);
                items[i]->setExpanded(true);
                scrollToItem(items[i]);
                return;
            }
    });
}

void CalculationTree::mousePressEvent(QMouseEvent* event)
{
    // The tree itself selects, and opens and closes branches; in hot-tip mode the press only asks for help.
    if (!inHotTipMode(*this))
        QTreeWidget::mousePressEvent(event);
    // The position is relative to the viewport, which is what itemAt and the viewport's
    // mapToGlobal expect.
    trvCube_MouseDown(event->button(), event->position().toPoint());
}

void CalculationTree::trvCube_MouseDown(Qt::MouseButton button, const QPoint& at)
{
    m_context.errorPath.run([&] {
        // In hot-tip mode the press changes neither the mark nor the chosen member, and no menu
        // opens.
        if (m_sendsHotTip())
            return;
        if (QTreeWidgetItem* node = itemAt(at)) {
            setDropHighlighted(node);
            setCurrentItem(node);
        }
        SharedState& state = m_context.state;
        const Cube* cube = state.theCube.get();
        // Dropping the "K" from a member's key gives back the path that calculationTreeNodes put
        // there. This also runs after a press beside the nodes and then picks from the earlier
        // mark again.
        if (m_dropHighlighted && cube)
            state.theCalcMember = cube->memberByPath(m_dropHighlighted->data(0, keyRole).toString().mid(1));
        if (button != Qt::RightButton)
            return;
        m_context.fields.cubeChangesMade = true;
        const Dimension* time = cube ? cube->timeDimension() : nullptr;
        const bool periods = time && time->memberCount() != 0;
        // This has to come before popup, which triggers mnuCalcs_Click, because that handler reads
        // the result back from mnuGrowth. It is set anew at each right press, since the handler
        // may have switched the items off for the node before.
        for (QAction* item : {mnuBalance, mnuGrowth, mnuTimeSeries})
            item->setEnabled(periods);
        // popup returns at once instead of waiting for a choice; the chosen item later runs its
        // own handler.
        mnuCalcs->popup(viewport()->mapToGlobal(at));
    });
}

void CalculationTree::trvCube_Click()
{
    m_context.errorPath.run([&] { m_sendsHotTip(); });
}

// The node must not be null. The old mark is cleared before the new one is set, so a second press
// on the same node leaves it highlighted.
void CalculationTree::setDropHighlighted(QTreeWidgetItem* node)
{
    if (m_dropHighlighted)
        m_dropHighlighted->setBackground(0, {});
    m_dropHighlighted = node;
    node->setBackground(0, palette().brush(QPalette::AlternateBase));
}

// For a measure in a cube with periods, all nine new kinds are enabled; without periods six
// remain, as Growth, Time Series and Balance drop out. A member of another dimension gets only
// Custom Formula and Variance. On a dimension, or with no mark, everything is disabled.
void CalculationTree::mnuCalcs_Click()
{
    m_context.errorPath.run([&] {
        const QTreeWidgetItem* node = m_dropHighlighted;
        bool timeKinds = false;
        bool pairKinds = false;
        bool memberKinds = false;
        bool existing = false;
        // Tested before the parent, because a calculation node has a parent too and would
        // otherwise pass for a member.
        if (node && node->data(0, tagRole).toString() == calculationTag) {
            existing = true;
        } else if (node && node->parent()) {
            // A member node hangs directly under its dimension node, whose text is the dimension's
            // name.
            const Cube* cube = m_context.state.theCube.get();
            const Dimension* dimension = cube ? cube->dimensionByName(node->parent()->text(0)) : nullptr;
            const bool measure = dimension && dimension->dimensionType() == DimensionType::Measures;
            // For a measure the kinds that need periods keep what the press found.
            timeKinds = measure && mnuGrowth->isEnabled();
            pairKinds = measure;
            memberKinds = true;
        }
        // This overwrites the state of mnuGrowth that timeKinds was read from, so it must stay
        // after that reading.
        for (QAction* item : {mnuGrowth, mnuTimeSeries, mnuBalance})
            item->setEnabled(timeKinds);
        for (QAction* item : {mnuRatio, mnuDifference, mnuPercentDifference, mnuPercentMarkup})
            item->setEnabled(pairKinds);
        for (QAction* item : {mnuCustom, mnuVariance})
            item->setEnabled(memberKinds);
        for (QAction* item : {mnuEditExisting, mnuRemove})
            item->setEnabled(existing);
    });
}

FrmCalcEditor* CalculationTree::calcEditor() const
{
    return m_editor;
}

// m_editor is a QPointer and turns null by itself when the editor is destroyed, so nothing here
// has to reset it.
bool CalculationTree::editorOpen() const
{
    return m_editor && m_editor->isVisible();
}

FrmCalcEditor& CalculationTree::editor()
{
    // A closed editor is gone; an open one keeps the inputs it read when it first showed.
    if (!m_editor)
        m_editor = new FrmCalcEditor(m_context.state);
    return *m_editor;
}

void CalculationTree::newCalculation(int calcType)
{
    m_context.errorPath.run([&] {
        FrmCalcEditor& host = editor();
        // The inputs are set before the editor is shown, since it reads them when it first shows.
        host.calcType = calcType;
        host.theControl = m_context.callbacks;
        showEditorModeless(host);
    });
}

// The cell is looked up by the node's text, without a check of the tag; the menu enables the two
// callers for calculation nodes only. The nodes hold no pointers to cells, so removing a cell
// leaves none behind in the tree.
CalculatedCell* CalculationTree::markedCell() const
{
    const Cube* cube = m_context.state.theCube.get();
    return m_dropHighlighted && cube ? cube->calculatedCellByName(m_dropHighlighted->text(0)) : nullptr;
}

void CalculationTree::mnuEditExisting_Click()
{
    m_context.errorPath.run([&] {
        if (CalculatedCell* cell = markedCell())
            editCalculatedCell(*cell);
    });
}

void CalculationTree::editCalculatedCell(CalculatedCell& cell)
{
    m_context.errorPath.run([&] {
        // An editor open for a new calculation is the same object that editor would return, so
        // going on would turn the user's unfinished work into an edit of this cell.
        if (editorOpen()) {
            m_editor->raise();
            m_context.prompts.inform(tr("The Calculation Editor is open for a new calculation.  Finish it or "
                                        "close it before you edit an existing rule."),
                                     tr("Information"));
            return;
        }
        FrmCalcEditor& host = editor();
        host.editCell = &cell;
        host.calcType = customFormula;
        // The editor changes the cell where it is, and is gone when this returns.
        showEditorModal(host);
        // showEditorModal reports no result, so the description is written anew however the editor
        // was closed. Only the cell is used from here on, not host.
        describeEditedCell(cell);
    });
}

void CalculationTree::mnuRemove_Click()
{
    m_context.errorPath.run([&] {
        if (!m_dropHighlighted)
            return;
        CalculatedCell* cell = markedCell();
        if (!cell)
            return;
        if (!m_context.prompts.ask(tr("Really delete calculation ") + cell->name() + "?", tr("Delete")))
            return;
        // The member's name is copied now because the redraw deletes the nodes. It lets the redraw
        // select and open the member again; an empty name would select nothing.
        const QString member = m_dropHighlighted->parent() ? m_dropHighlighted->parent()->text(0) : QString();
        cell->cube()->removeCalculatedCell(cell);
        // Afterwards no node is marked, so another Remove returns at its first test until a node
        // is pressed.
        redrawCalcList(member);
    });
}

} // namespace quorlin
