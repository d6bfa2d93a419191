/*
 * Lets the user define a cube through a tree of dimensions, levels and calculations, then name and
 * build it on a second page. Tree items carry a kind and a bare object address; choosing one runs
 * showEditorFor, which hands the object to the matching editor. The commands check their action's
 * enabled state, change the cube, rebuild the tree with redrawTree and choose the affected item.
 * Because the addresses own nothing, editors must let go of an object before it is removed. A
 * finished build is remembered as a cube revision, and hot tips mode turns clicks and keys into
 * requests for help.
 */
#include "platform/controls/HVFreeformEditCtrl.h"

#include "platform/controls/CalculationKinds.h"
#include "platform/controls/FreeformEdits.h"
#include "platform/controls/HVCalculationsCtrl.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/HVPropertyEditCtrl.h"
#include "platform/controls/WarningLabel.h"
#include "platform/cube/Cube.h"
#include "platform/system/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace quorlin {
namespace {

// Each tree item keeps its ItemKind under the first role and the address of its model object, as
// an integer, under the second. The address says nothing about its type, so the kind must be read
// before the address is cast back.
constexpr int kindRole = Qt::UserRole;
constexpr int objectRole = Qt::UserRole + 1;

QLabel* guide(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(8);
    return label;
}

// The object may be null, as it is for the Calculations heading. The item does not own the object,
// and the address must be the one that itemFor is later asked for, since items are found by
// comparing the two.
QTreeWidgetItem* addItem(QTreeWidgetItem* parent, HVFreeformEditCtrl::ItemKind kind, const void* object,
                         const QString& text)
{
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, kindRole, int(kind));
    item->setData(0, objectRole, QVariant::fromValue(quintptr(object)));
    return item;
}

/// The first member of the measures dimension, or of the first dimension that has members.
Member* proposedTarget(const Cube& cube)
{
    // Collections of the cube count from 1. A measures dimension without members does not end the
    // search: with measures empty, dimension 1 empty and dimension 2 filled, the loop below yields
    // the first member of dimension 2.
    if (const Dimension* measures = cube.measuresDimension(); measures && measures->memberCount() > 0)
        return measures->hierarchy(1)->member(1);
    for (int index = 1; index <= cube.dimensionCount(); ++index)
        if (const Dimension* dimension = cube.dimension(index); dimension->memberCount() > 0)
            return dimension->hierarchy(1)->member(1);
    return nullptr;
}

// Uses the same search as startCalculation, so the calculation commands are enabled exactly when
// there is a member to propose as their target.
bool hasAnyMember(const Cube& cube)
{
    return proposedTarget(cube) != nullptr;
}

} // namespace

// Both stages and the actions are built before anything is connected or drawn, because the slots
// use the widgets of both stages. The closing redrawTree needs them too: through showEditorFor it
// reaches updateActions, which reads every action and the calculation menu.
HVFreeformEditCtrl::HVFreeformEditCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName("HVFreeformEditCtrl");
    m_stages = new QStackedWidget(this);
    m_stages->setObjectName("stages");
    m_stages->addWidget(buildDefinitionStage());
    m_stages->addWidget(buildCreationStage());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stages);
    makeActions();

    connect(&m_follower, &CubeFollower::changed, this, &HVFreeformEditCtrl::cubeChangedElsewhere);
    // Clearing and refilling the tree moves the current item several times. While m_drawing is set
    // these moves are ignored, so no editor is loaded from a half-built tree; redrawTree shows the
    // right editor once at its end.
    connect(trvCube, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!m_drawing)
            showEditorFor(current);
    });
    connect(trvCube, &QWidget::customContextMenuRequested, this, &HVFreeformEditCtrl::showMenu);
    connect(cmbTargetDimension, &QComboBox::currentIndexChanged, this,
            &HVFreeformEditCtrl::fillTargetMembers);
    connect(cmbTargetMember, &QComboBox::currentIndexChanged, this, &HVFreeformEditCtrl::targetChosen);
    // textChanged also fires when code sets the text, so the Initialize tick follows the name in
    // both cases. The next three connections use signals raised by the user alone (textEdited,
    // clicked), so filling the boxes from setFreeformStage or ticking the box from build does not
    // discard the record of a finished build.
    connect(edtCubeName, &QLineEdit::textChanged, this, &HVFreeformEditCtrl::cubeNameChanged);
    connect(edtCubeName, &QLineEdit::textEdited, this, &HVFreeformEditCtrl::creationEdited);
    connect(edtCubeDescription, &QLineEdit::textEdited, this, &HVFreeformEditCtrl::creationEdited);
    connect(chkInitialise, &QCheckBox::clicked, this, &HVFreeformEditCtrl::creationEdited);
    connect(butBuild, &QPushButton::clicked, this, &HVFreeformEditCtrl::build);
    redrawTree();
}

HVFreeformEditCtrl::~HVFreeformEditCtrl() = default;

QWidget* HVFreeformEditCtrl::buildDefinitionStage()
{
    trvCube = new QTreeWidget;
    trvCube->setObjectName("trvCube");
    trvCube->setHeaderHidden(true);
    trvCube->setContextMenuPolicy(Qt::CustomContextMenu);
    // The width is measured in the tree's own font, 18 letters wide, so it grows with the user's
    // font size.
    trvCube->setMinimumWidth(trvCube->fontMetrics().horizontalAdvance(QString(18, u'n')));
    m_missing = warningLabel("lblMissing");
    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(trvCube, 1);
    leftColumn->addWidget(m_missing);

    memberEditor = new HVDimEditCtrl;
    memberEditor->setObjectName("HVDimEditFreeform");
    // The dimension's levels are edited in the tree; the editor has no window to zoom into.
    memberEditor->setLevelsEnabled(false);
    memberEditor->setZoomEnabled(false);
    propertyEditor = new HVPropertyEditCtrl;
    propertyEditor->setObjectName("HVPropertyEditFreeform");

    cmbTargetDimension = new QComboBox;
    cmbTargetDimension->setObjectName("cmbTargetDimension");
    cmbTargetMember = new QComboBox;
    cmbTargetMember->setObjectName("cmbTargetMember");
    m_targetRow = new QWidget;
    auto* target = new QHBoxLayout(m_targetRow);
    target->setContentsMargins(0, 0, 0, 0);
    target->addWidget(new QLabel(tr("Calculate the member")));
    target->addWidget(cmbTargetMember, 1);
    target->addWidget(new QLabel(tr("of")));
    target->addWidget(cmbTargetDimension, 1);
    m_calculationPanel = new QWidget;
    m_calculationPanel->setObjectName("calculationPanel");
    m_calculationLayout = new QVBoxLayout(m_calculationPanel);
    m_calculationLayout->setContentsMargins(0, 0, 0, 0);
    m_calculationLayout->addWidget(m_targetRow);
    // Called after the target row is in the layout, so the calculation form lands below it. Later
    // forms take the place of this one.
    freshCalculationEditor();

    m_cubeGuide = guide(tr("Right click the cube to add its measures, its time periods, other dimensions and "
                           "calculations.  Choose an item of the tree to edit it here: the members of a "
                           "dimension, the properties of a level, a calculation."));
    m_calculationsGuide = guide(tr("Right click Calculations and choose a kind of calculation to add one.  "
                                   "Choose a calculation to change it."));
    editors = new QStackedWidget;
    editors->setObjectName("editors");
    // The braced list needs a single element type, which is why the editors are cast to QWidget*.
    // The order of the pages does not matter, since showEditorFor switches by widget and not by
    // index.
    for (QWidget* editor : {m_cubeGuide, m_calculationsGuide, static_cast<QWidget*>(memberEditor),
                            static_cast<QWidget*>(propertyEditor), m_calculationPanel})
        editors->addWidget(editor);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(editors);
    // Only the editor side stretches, so widening the window leaves the tree at its width.
    splitter->setStretchFactor(1, 1);
    auto* definition = new QWidget;
    auto* column = new QVBoxLayout(definition);
    column->addWidget(splitter);
    tabs = new QTabWidget;
    tabs->setObjectName("tabDefinition");
    tabs->addTab(definition, tr("Cube Definition"));
    return tabs;
}

// The widgets are made without a parent; the layouts hand them to the page, and the page goes to
// the stack in the constructor. Their signals are connected there as well.
QWidget* HVFreeformEditCtrl::buildCreationStage()
{
    edtCubeName = new QLineEdit;
    edtCubeName->setObjectName("edtCubeName");
    edtCubeDescription = new QLineEdit;
    edtCubeDescription->setObjectName("edtCubeDescription");
    chkInitialise = new QCheckBox(tr("Initialize Cube"));
    chkInitialise->setObjectName("chkInitialise");
    butBuild = new QPushButton(tr("Build Cube"));
    butBuild->setObjectName("butBuild");
    lblBuildResult = new QLabel;
    lblBuildResult->setObjectName("lblBuildResult");

    auto* details = new QFormLayout;
    details->addRow(tr("Cube Name"), edtCubeName);
    details->addRow(tr("Cube Description"), edtCubeDescription);
    details->addRow(QString(), chkInitialise);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(butBuild);
    buttonRow->addWidget(lblBuildResult, 1);

    auto* creation = new QWidget;
    auto* column = new QVBoxLayout(creation);
    column->addLayout(details);
    column->addLayout(buttonRow);
    column->addWidget(guide(tr("Name and describe your cube and click on 'Build Cube'.  A cube built before "
                               "keeps its figures unless 'Initialize Cube' is ticked.")));
    column->addStretch();
    return creation;
}

void HVFreeformEditCtrl::makeActions()
{
    // Stores each action at the index of its Command value and grows the list as needed, so the
    // order of the calls below need not match the enum. A Command without a call here would leave
    // action() with a null entry or an index past the end.
    const auto make = [this](Command command, const QString& text, void (HVFreeformEditCtrl::*handler)()) {
        auto* made = new QAction(text, this);
        connect(made, &QAction::triggered, this, handler);
        m_actions.resize(std::max(m_actions.size(), std::size_t(command) + 1));
        m_actions[std::size_t(command)] = made;
    };
    make(Command::AddMeasures, tr("Add &Measures"), &HVFreeformEditCtrl::addMeasures);
    make(Command::AddPeriods, tr("Add &Periods"), &HVFreeformEditCtrl::addPeriods);
    make(Command::AddDimension, tr("Add &Dimension..."), &HVFreeformEditCtrl::addDimension);
    make(Command::AddLevel, tr("Add &Level..."), &HVFreeformEditCtrl::addLevel);
    make(Command::Rename, tr("&Rename..."), &HVFreeformEditCtrl::renameCurrent);
    make(Command::Delete, tr("De&lete"), &HVFreeformEditCtrl::deleteCurrent);

    m_menu = new QMenu(this);
    m_calculationMenu = new QMenu(tr("Add &Calculation"), this);
    // Walks the numeric codes from Growth to Variance, so the kinds between them must stay
    // consecutive: each lookup is dereferenced without a test. The lambda captures the code by
    // value, because the loop variable is gone when the action is triggered.
    for (int code = int(CalculationKind::Growth); code <= int(CalculationKind::Variance); ++code) {
        auto* kind = m_calculationMenu->addAction(kindCaption(*calculationKind(code)));
        connect(kind, &QAction::triggered, this, [this, code] { startCalculation(code); });
        m_calculationActions.push_back(kind);
    }
}

QAction* HVFreeformEditCtrl::action(Command command) const
{
    return m_actions[std::size_t(command)];
}

// The member and property editors ask through the same prompts, so the host sets them once here.
void HVFreeformEditCtrl::setPrompts(Prompts* prompts)
{
    m_prompts = prompts;
    memberEditor->setPrompts(prompts);
    propertyEditor->setPrompts(prompts);
}

void HVFreeformEditCtrl::setTheCube(Cube* cube)
{
    // Handing over the same cube again skips this block and merely redraws, which keeps the
    // current item, the open form and the record of the build.
    if (cube != theCube()) {
        m_built = false;
        m_follower.follow(cube);
        // What the tree and the editors point at belongs to the other cube.
        const QScopedValueRollback drawing(m_drawing, true);
        trvCube->clear();
        // Forced, and with no item, so the member and property editors drop their objects whatever
        // was shown before. The calculation form is replaced separately, because showEditorFor
        // renews it only when a calculation is being shown.
        showEditorFor(nullptr, true);
        freshCalculationEditor();
    }
    redrawTree();
}

HVCalculationsCtrl* HVFreeformEditCtrl::freshCalculationEditor()
{
    // Each calculation gets a form of its own: a form refills itself from what it was given whenever it
    // is given more, and what it was given last may be gone from the cube by now.
    auto* made = new HVCalculationsCtrl;
    made->setObjectName("HVCalculationsFreeform");
    if (calculationEditor) {
        // replaceWidget returns the layout item that held the old form, and the caller owns it;
        // the delete frees that item and not the form. The form stays a child of the panel until
        // it is destroyed, so it is hidden to keep it from lying over the new one.
        delete m_calculationLayout->replaceWidget(calculationEditor, made);
        calculationEditor->hide();
        // Deletion waits for the event loop because this can run inside the old form's own
        // wizardResult signal: calculationDone leads here through showEditorFor. Deleting the form
        // at once would destroy it while its code is still on the call stack.
        calculationEditor->deleteLater();
    } else {
        m_calculationLayout->addWidget(made, 1);
    }
    calculationEditor = made;
    connect(made, &HVCalculationsCtrl::wizardResult, this, &HVFreeformEditCtrl::calculationDone);
    // The cube is set before the form is returned, so callers can go straight on with
    // setCalculatedCell or setCalcType.
    made->setCube(theCube());
    return made;
}

// --- The tree ---------------------------------------------------------------------------------------------

HVFreeformEditCtrl::ItemKind HVFreeformEditCtrl::kindOf(const QTreeWidgetItem* item) const
{
    // A null item counts as the Cube kind with a null object. Callers that must tell "nothing
    // current" from "the cube is current" therefore have to test the item as well.
    return item ? ItemKind(item->data(0, kindRole).toInt()) : ItemKind::Cube;
}

void* HVFreeformEditCtrl::objectOf(const QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<void*>(item->data(0, objectRole).value<quintptr>()) : nullptr;
}

// Returns null when nothing matches. Addresses are compared and never followed, so asking for an
// object that has already been removed does no harm. For the Cube kind the argument is replaced by
// the present cube, so the root is found even if the caller has no address or an old one.
QTreeWidgetItem* HVFreeformEditCtrl::itemFor(ItemKind kind, const void* object) const
{
    if (kind == ItemKind::Cube)
        object = theCube();
    for (QTreeWidgetItemIterator at(trvCube); *at; ++at)
        if (kindOf(*at) == kind && objectOf(*at) == object)
            return *at;
    return nullptr;
}

void HVFreeformEditCtrl::redrawTree()
{
    // The current selection is noted as kind and address before clear() deletes the items. It is
    // matched again in the new tree afterwards, so the selection survives a redraw as long as its
    // object does.
    QTreeWidgetItem* current = trvCube->currentItem();
    const ItemKind kind = kindOf(current);
    const void* object = objectOf(current);
    {
        const QScopedValueRollback drawing(m_drawing, true);
        trvCube->clear();
        if (Cube* cube = theCube()) {
            auto* root = new QTreeWidgetItem(
                trvCube, QStringList{cube->name().isEmpty() ? tr("New Cube") : cube->name()});
            root->setData(0, kindRole, int(ItemKind::Cube));
            root->setData(0, objectRole, QVariant::fromValue(quintptr(cube)));
            for (int d = 1; d <= cube->dimensionCount(); ++d) {
                Dimension* dimension = cube->dimension(d);
                QTreeWidgetItem* item = addItem(root, ItemKind::Dimension, dimension, dimension->name());
                const Hierarchy* hierarchy = dimension->hierarchy(1);
                // Only the first hierarchy of a dimension is listed; a dimension without one gets
                // an item with no levels below it.
                for (int l = 1; hierarchy && l <= hierarchy->levelCount(); ++l)
                    addItem(item, ItemKind::Level, hierarchy->level(l), hierarchy->level(l)->name());
            }
            QTreeWidgetItem* calculations =
                addItem(root, ItemKind::Calculations, nullptr, tr("Calculations"));
            for (int c = 1; c <= cube->calculatedCellCount(); ++c)
                addItem(calculations, ItemKind::Calculation, cube->calculatedCell(c),
                        cube->calculatedCell(c)->name());
            trvCube->expandAll();
        }
        QTreeWidgetItem* again = itemFor(kind, object);
        // If the object has gone, the selection falls back to the cube's root. Without a cube the
        // tree is empty, topLevelItem(0) is null and so nothing is current.
        trvCube->setCurrentItem(again ? again : trvCube->topLevelItem(0));
    }
    // Runs after the drawing scope has ended. If the same object is current as before, this only
    // refreshes the actions and leaves the open editor alone; with no item it empties the editors.
    showEditorFor(trvCube->currentItem());
}

void HVFreeformEditCtrl::choose(QTreeWidgetItem* item)
{
    trvCube->setCurrentItem(item);
}

void HVFreeformEditCtrl::cubeChangedElsewhere()
{
    // After the cube's end the tree and the editors let go of it.
    if (!theCube()) {
        m_built = false;
        freshCalculationEditor();
    }
    redrawTree();
}

// Loads the editor that belongs to the item and shows its page. Showing the same kind and object
// again is skipped unless forced, which callers use when the object has changed inside or is about
// to be removed. A null item never takes the short way, so it reliably empties the member and
// property editors and shows the cube's guide.
void HVFreeformEditCtrl::showEditorFor(QTreeWidgetItem* item, bool force)
{
    const ItemKind kind = kindOf(item);
    void* object = objectOf(item);
    if (!force && item && kind == m_shownKind && object == m_shownObject)
        return updateActions();
    m_shownKind = kind;
    m_shownObject = item ? object : nullptr;
    // An editor that is put away lets go of what it showed, which may go before it is shown again.
    memberEditor->setDimension(kind == ItemKind::Dimension ? static_cast<Dimension*>(object) : nullptr);
    propertyEditor->setLevel(kind == ItemKind::Level ? static_cast<Level*>(object) : nullptr);
    propertyEditor->setEditEnabled(kind == ItemKind::Level);
    if (kind == ItemKind::Calculation)
        freshCalculationEditor()->setCalculatedCell(static_cast<CalculatedCell*>(object));
    // The row that picks a target belongs to new calculations only. startCalculation shows it
    // again after it has chosen the Calculations item, which passes through here.
    m_targetRow->hide();
    switch (item ? kind : ItemKind::Cube) {
    case ItemKind::Cube:
        editors->setCurrentWidget(m_cubeGuide);
        break;
    case ItemKind::Dimension:
        editors->setCurrentWidget(memberEditor);
        break;
    case ItemKind::Level:
        editors->setCurrentWidget(propertyEditor);
        break;
    case ItemKind::Calculations:
        editors->setCurrentWidget(m_calculationsGuide);
        break;
    case ItemKind::Calculation:
        editors->setCurrentWidget(m_calculationPanel);
        break;
    }
    updateActions();
}

// Derives the enabled state of every command from the cube and the current item. The command
// methods test that state before they act, so the conditions here are also their preconditions,
// including which casts of the current object are valid.
void HVFreeformEditCtrl::updateActions()
{
    const Cube* cube = theCube();
    QTreeWidgetItem* current = trvCube->currentItem();
    const ItemKind kind = kindOf(current);
    // Both casts are made whatever the kind is, but each pointer is followed only after the kind
    // has been checked. For a level, the dimension is then taken from its hierarchy and may be
    // null.
    const auto* dimension = static_cast<const Dimension*>(objectOf(current));
    const auto* level = static_cast<const Level*>(objectOf(current));
    if (kind == ItemKind::Level)
        dimension = level->hierarchy() ? level->hierarchy()->dimension() : nullptr;
    const bool onCube = cube && current && kind == ItemKind::Cube;
    const bool structure = cube && current && (kind == ItemKind::Dimension || kind == ItemKind::Level);
    action(Command::AddMeasures)->setEnabled(onCube && !cube->measuresDimension());
    action(Command::AddPeriods)->setEnabled(onCube && !cube->timeDimension());
    action(Command::AddDimension)->setEnabled(onCube);
    // Measures are never nested, so their dimension has one level.
    action(Command::AddLevel)
        ->setEnabled(structure && dimension && dimension->dimensionType() != DimensionType::Measures);
    // A dimension can be renamed only if it is of the Category type, which leaves out the measures
    // dimension, while levels and calculations always can. The dimension pointer is read only for
    // the Dimension kind, where it comes straight from the item.
    action(Command::Rename)
        ->setEnabled(
            cube && current &&
            ((kind == ItemKind::Dimension && dimension->dimensionType() == DimensionType::Category) ||
             kind == ItemKind::Level || kind == ItemKind::Calculation));
    // No test of the current item is needed for calculations, since kindOf reports Cube when there
    // is none.
    action(Command::Delete)->setEnabled(structure || (cube && kind == ItemKind::Calculation));
    const bool calculations =
        cube && current && hasAnyMember(*cube) &&
        (kind == ItemKind::Cube || kind == ItemKind::Calculations || kind == ItemKind::Calculation);
    for (QAction* each : m_calculationActions)
        each->setEnabled(calculations);
    m_calculationMenu->setEnabled(calculations);
}

void HVFreeformEditCtrl::showMenu(const QPoint& at)
{
    // A right click first selects the item under the pointer, so the commands act on what was
    // clicked. On the empty area the menu is for the item that is already current.
    if (QTreeWidgetItem* item = trvCube->itemAt(at))
        choose(item);
    QTreeWidgetItem* current = trvCube->currentItem();
    if (!current)
        return;
    updateActions();
    // clear() deletes only actions the menu itself owns, such as the separators. The commands
    // belong to this control and the submenu's action to the submenu, so they can be added again
    // each time.
    m_menu->clear();
    switch (kindOf(current)) {
    case ItemKind::Cube:
        m_menu->addAction(action(Command::AddMeasures));
        m_menu->addAction(action(Command::AddPeriods));
        m_menu->addAction(action(Command::AddDimension));
        m_menu->addSeparator();
        m_menu->addMenu(m_calculationMenu);
        break;
    case ItemKind::Dimension:
    case ItemKind::Level:
        m_menu->addAction(action(Command::AddLevel));
        m_menu->addSeparator();
        m_menu->addAction(action(Command::Rename));
        m_menu->addAction(action(Command::Delete));
        break;
    case ItemKind::Calculations:
        m_menu->addMenu(m_calculationMenu);
        break;
    case ItemKind::Calculation:
        m_menu->addMenu(m_calculationMenu);
        m_menu->addSeparator();
        m_menu->addAction(action(Command::Rename));
        m_menu->addAction(action(Command::Delete));
        break;
    }
    m_menu->popup(trvCube->viewport()->mapToGlobal(at));
}

// --- The commands -----------------------------------------------------------------------------------------

QString HVFreeformEditCtrl::askName(const QString& prompt, const QString& title, const QString& proposal,
                                    const std::function<QString(const QString&)>& refusal)
{
    // An empty result means that nothing is to be done, whether there are no prompts, the user
    // cancelled or the name was blank. Otherwise the question returns after each refusal, offering
    // the original proposal again, until a name passes.
    if (!m_prompts)
        return {};
    for (;;) {
        // Both checks and the caller see the trimmed name, so "  Region " is checked and used as
        // "Region". The host's check runs only on a name that the caller's own rule has accepted.
        const QString name = m_prompts->input(prompt, title, proposal).trimmed();
        if (name.isEmpty())
            return {};
        QString problem = refusal(name);
        if (problem.isEmpty() && m_nameCheck)
            problem = m_nameCheck(name);
        if (problem.isEmpty())
            return name;
        m_prompts->error(problem);
    }
}

void HVFreeformEditCtrl::addMeasures()
{
    Cube* cube = theCube();
    if (!cube || !action(Command::AddMeasures)->isEnabled())
        return;
    const CubeFollower::OwnChanges own(m_follower);
    Dimension* added = addMeasuresDimension(*cube);
    redrawTree();
    // The item for the new dimension exists only after the redraw, so it is looked up by address
    // then. Items fetched before redrawTree are deleted by it and must not be used afterwards; the
    // other Add commands keep the same order.
    choose(itemFor(ItemKind::Dimension, added));
}

void HVFreeformEditCtrl::addPeriods()
{
    Cube* cube = theCube();
    if (!cube || !action(Command::AddPeriods)->isEnabled())
        return;
    const CubeFollower::OwnChanges own(m_follower);
    Dimension* added = addPeriodsDimension(*cube);
    redrawTree();
    choose(itemFor(ItemKind::Dimension, added));
}

void HVFreeformEditCtrl::addDimension()
{
    Cube* cube = theCube();
    if (!cube || !action(Command::AddDimension)->isEnabled())
        return;
    const QString name =
        askName(tr("Name of the new dimension"), tr("Add Dimension"),
                QStringLiteral("Dimension %1").arg(cube->dimensionCount() + 1),
                [&](const QString& typed) { return dimensionNameRefusal(*cube, nullptr, typed); });
    if (name.isEmpty())
        return;
    const CubeFollower::OwnChanges own(m_follower);
    Dimension* added = addCategoryDimension(*cube, name);
    redrawTree();
    choose(itemFor(ItemKind::Dimension, added));
}

void HVFreeformEditCtrl::addLevel()
{
    QTreeWidgetItem* current = trvCube->currentItem();
    if (!theCube() || !action(Command::AddLevel)->isEnabled())
        return;
    // An enabled Add Level means that the current item is a level or a dimension, so the second
    // cast covers the only other case. Just the hierarchy is passed on; which of its levels is
    // current makes no difference.
    Hierarchy* hierarchy = kindOf(current) == ItemKind::Level
                               ? static_cast<Level*>(objectOf(current))->hierarchy()
                               : static_cast<Dimension*>(objectOf(current))->hierarchy(1);
    if (!hierarchy)
        return;
    const QString name =
        askName(tr("Name of the new level"), tr("Add Level"), QString(),
                [&](const QString& typed) { return levelNameRefusal(*hierarchy, nullptr, typed); });
    if (name.isEmpty())
        return;
    const CubeFollower::OwnChanges own(m_follower);
    Level* added = appendLevel(*hierarchy, name);
    redrawTree();
    choose(itemFor(ItemKind::Level, added));
}

void HVFreeformEditCtrl::renameCurrent()
{
    Cube* cube = theCube();
    QTreeWidgetItem* current = trvCube->currentItem();
    if (!cube || !action(Command::Rename)->isEnabled())
        return;
    void* object = objectOf(current);
    const CubeFollower::OwnChanges own(m_follower);
    switch (kindOf(current)) {
    case ItemKind::Dimension: {
        auto* dimension = static_cast<Dimension*>(object);
        const QString name =
            askName(tr("New name of the dimension"), tr("Rename Dimension"), dimension->name(),
                    [&](const QString& typed) { return dimensionNameRefusal(*cube, dimension, typed); });
        if (!name.isEmpty())
            renameDimension(*cube, *dimension, name);
        break;
    }
    case ItemKind::Level: {
        auto* level = static_cast<Level*>(object);
        const QString name = askName(
            tr("New name of the level"), tr("Rename Level"), level->name(),
            [&](const QString& typed) { return levelNameRefusal(*level->hierarchy(), level, typed); });
        if (!name.isEmpty())
            level->setName(name);
        break;
    }
    case ItemKind::Calculation: {
        auto* cell = static_cast<CalculatedCell*>(object);
        // A holder that is the cell itself is no conflict, so confirming the present name is
        // accepted.
        const auto refusal = [&](const QString& typed) {
            const CalculatedCell* holder = cube->calculatedCellByName(typed);
            return holder && holder != cell
                       ? QStringLiteral("Another calculation is named \"%1\".").arg(holder->name())
                       : QString();
        };
        // A calculation's name is its own: the name check for dimensions and levels does not apply.
        const NameCheck check = std::exchange(m_nameCheck, {});
        const QString name =
            askName(tr("New name of the calculation"), tr("Rename Calculation"), cell->name(), refusal);
        // Must follow askName on every path: the member was emptied for this one question, and
        // without this line later dimension and level names would go unchecked by the host.
        m_nameCheck = check;
        if (!name.isEmpty())
            cell->setName(name);
        break;
    }
    default:
        return;
    }
    redrawTree();
    // Forced, because the object is the same as before and redrawTree would leave its editor as it
    // was, still loaded from before the rename.
    showEditorFor(trvCube->currentItem(), true);
}

void HVFreeformEditCtrl::deleteCurrent()
{
    Cube* cube = theCube();
    QTreeWidgetItem* current = trvCube->currentItem();
    // Without prompts there is no way to confirm, so nothing is deleted.
    if (!cube || !m_prompts || !action(Command::Delete)->isEnabled())
        return;
    // The parent's kind and address are kept because redrawTree deletes the item itself. They
    // serve to find the parent again in the new tree and select it in place of what was removed.
    QTreeWidgetItem* parent = current->parent();
    const ItemKind parentKind = kindOf(parent);
    const void* parentObject = objectOf(parent);
    void* object = objectOf(current);
    switch (kindOf(current)) {
    case ItemKind::Dimension: {
        auto* dimension = static_cast<Dimension*>(object);
        if (!m_prompts->ask("Really Delete Dimension " + dimension->name() + "?", "Confirm Delete"))
            return;
        // Moving to the parent makes the member and property editors let go of the dimension, and
        // a fresh form drops whatever the old one was given. Both must happen before the removal,
        // or an editor could still point at something that is gone. The other two cases keep this
        // order.
        showEditorFor(parent, true);
        freshCalculationEditor();
        const CubeFollower::OwnChanges own(m_follower);
        cube->removeDimension(dimension);
        break;
    }
    case ItemKind::Level: {
        auto* level = static_cast<Level*>(object);
        if (!m_prompts->ask("Are you sure you want to delete the level " + level->name() +
                                "? \r\n\r\nThis will delete all child levels and all members\r\nin the "
                                "deleted levels",
                            "WARNING"))
            return;
        showEditorFor(parent, true);
        freshCalculationEditor();
        const CubeFollower::OwnChanges own(m_follower);
        level->hierarchy()->removeLevel(level);
        break;
    }
    case ItemKind::Calculation: {
        auto* cell = static_cast<CalculatedCell*>(object);
        if (!m_prompts->ask("Really Delete Calculation " + cell->name() + "?", "Confirm Delete"))
            return;
        showEditorFor(parent, true);
        freshCalculationEditor();
        const CubeFollower::OwnChanges own(m_follower);
        cube->removeCalculatedCell(cell);
        break;
    }
    default:
        return;
    }
    redrawTree();
    choose(itemFor(parentKind, parentObject));
}

void HVFreeformEditCtrl::startCalculation(int calcType)
{
    Cube* cube = theCube();
    Member* target = cube ? proposedTarget(*cube) : nullptr;
    if (!target)
        return;
    // Choosing the item comes first, since it hides the target row and shows the guide, and both
    // are undone below. Recording Calculations with a null object as what is shown matches that
    // item, so a later redraw takes the short way in showEditorFor and leaves the new form open.
    choose(itemFor(ItemKind::Calculations));
    m_shownKind = ItemKind::Calculations;
    m_shownObject = nullptr;
    {
        // Clearing and filling the box would otherwise raise currentIndexChanged and refill the
        // members for a passing choice, on the old form. fillTargetMembers is called once below,
        // when the new form is in place and has its type.
        const QSignalBlocker blockDimensions(cmbTargetDimension);
        cmbTargetDimension->clear();
        for (int index = 1; index <= cube->dimensionCount(); ++index)
            if (const Dimension* dimension = cube->dimension(index); dimension->memberCount() > 0)
                cmbTargetDimension->addItem(dimension->name());
        cmbTargetDimension->setCurrentText(target->dimension()->name());
    }
    freshCalculationEditor()->setCalcType(calcType);
    fillTargetMembers();
    m_targetRow->show();
    editors->setCurrentWidget(m_calculationPanel);
}

void HVFreeformEditCtrl::fillTargetMembers()
{
    const Cube* cube = theCube();
    const Dimension* dimension = cube ? cube->dimensionByName(cmbTargetDimension->currentText()) : nullptr;
    {
        // Blocked so that the form does not receive each passing choice; targetChosen then reports
        // the final one, the first member of the dimension.
        const QSignalBlocker blockMembers(cmbTargetMember);
        cmbTargetMember->clear();
        const Hierarchy* hierarchy = dimension ? dimension->hierarchy(1) : nullptr;
        for (int index = 1; hierarchy && index <= hierarchy->memberCount(); ++index)
            cmbTargetMember->addItem(hierarchy->member(index)->name());
    }
    targetChosen();
}

void HVFreeformEditCtrl::targetChosen()
{
    // The member is looked up by name alone, without its dimension. That works because the member
    // editor refuses a name held by another member of the cube.
    const Cube* cube = theCube();
    calculationEditor->setMember(cube ? cube->memberByName(cmbTargetMember->currentText()) : nullptr);
}

void HVFreeformEditCtrl::calculationDone(bool result, CalculatedCell* cell)
{
    // A new calculation gets its tree item from the redraw and is then chosen, which opens it in a
    // form of its own without the target row.
    if (result && cell) {
        redrawTree();
        choose(itemFor(ItemKind::Calculation, cell));
        return;
    }
    // Cancel: a new calculation is dropped, an existing one shows again as it is.
    showEditorFor(trvCube->currentItem(), true);
}

// --- The stages -------------------------------------------------------------------------------------------

void HVFreeformEditCtrl::setFreeformStage(int stage)
{
    m_stage = stage;
    if (stage == 2) {
        const Cube* cube = theCube();
        const QString name = cube ? cube->name() : QString();
        edtCubeName->setText(name.isEmpty() ? QStringLiteral("Untitled") : name);
        // The cube's files may have come or gone since the box last changed.
        cubeNameChanged();
        edtCubeDescription->setText(cube ? cube->description() : QString());
        lblBuildResult->clear();
    }
    showMissing({});
    m_stages->setCurrentIndex(stage == 2 ? 1 : 0);
}

int HVFreeformEditCtrl::editorStep() const
{
    // Steps count from 1 and tabs from 0, so the definition tab is step 1.
    return tabs->currentIndex() + 1;
}

void HVFreeformEditCtrl::setEditorStep(int step)
{
    tabs->setCurrentIndex(step - 1);
}

// More than a query: it also updates the list under the tree and, when prompts are set, shows the
// gaps in an error message. Having no cube counts as a gap.
bool HVFreeformEditCtrl::definitionComplete()
{
    const Cube* cube = theCube();
    const QStringList gaps = cube ? definitionGaps(*cube) : QStringList{tr("There is no cube to define.")};
    showMissing(gaps);
    if (!gaps.isEmpty() && m_prompts)
        m_prompts->error(tr("The cube definition is not complete.") + "\n\n" + gaps.join('\n'));
    return gaps.isEmpty();
}

void HVFreeformEditCtrl::showMissing(const QStringList& gaps)
{
    m_missing->setText(gaps.join('\n'));
    m_missing->setVisible(!gaps.isEmpty());
}

QString HVFreeformEditCtrl::missing() const
{
    return m_missing->text();
}

bool HVFreeformEditCtrl::cubeBuilt() const
{
    const Cube* cube = theCube();
    // The build counts only for the revision it ended with. If it ended at revision 7 and the cube
    // now reports 8, the answer is false, although m_built is still set.
    return m_built && cube && cube->revision() == m_builtRevision;
}

void HVFreeformEditCtrl::cubeNameChanged()
{
    const QString name = edtCubeName->text().trimmed();
    // Ticked when no cube of that name exists, and also when there is no m_exists to ask. Each
    // change of the name sets the tick anew, replacing what the user chose before.
    chkInitialise->setChecked(!m_exists || !m_exists(name));
}

void HVFreeformEditCtrl::creationEdited()
{
    m_built = false;
    lblBuildResult->clear();
}

void HVFreeformEditCtrl::build()
{
    Cube* cube = theCube();
    if (!cube || !m_build || m_hotTips)
        return;
    emit disableButtons(true);
    butBuild->setEnabled(false);
    // The guard enables the button and raises disableButtons(false) however the function is left,
    // so the host always gets the second signal after the first.
    const auto enableAgain = qScopeGuard([this] {
        butBuild->setEnabled(true);
        emit disableButtons(false);
    });
    const FreeformBuildOutcome outcome =
        m_build({edtCubeName->text(), edtCubeDescription->text(), chkInitialise->isChecked()});
    if (outcome.initializeTicked)
        chkInitialise->setChecked(true);
    // The host's build may have replaced or closed the cube, so the old pointer is only compared
    // here and is followed only if it is still the current one. The revision is read after the
    // build, so changes the build itself made do not count as later edits.
    m_built = outcome.built && theCube() == cube;
    if (m_built)
        m_builtRevision = cube->revision();
    lblBuildResult->setText(m_built ? tr("The cube is built and stored.")
                                    : tr("The cube has not been built."));
}

// --- Hot tips ---------------------------------------------------------------------------------------------

std::vector<std::pair<QWidget*, int>> HVFreeformEditCtrl::hotTipControls() const
{
    // The calculation entry is the panel and not the form inside it, because the form is replaced
    // again and again while the panel stays.
    return {{trvCube, treeTopic},
            {memberEditor, membersTopic},
            {propertyEditor, propertiesTopic},
            {m_calculationPanel, calculationTopic},
            {edtCubeName, nameTopic},
            {edtCubeDescription, descriptionTopic},
            {chkInitialise, initializeTopic},
            {butBuild, buildTopic}};
}

int HVFreeformEditCtrl::hotTipTopicOf(QObject* watched) const
{
    const auto controls = hotTipControls();
    // Climbs from the widget to its parents, so the nearest listed control decides. A click on the
    // tree lands on its viewport, whose parent is the tree, and gives treeTopic. Zero means no
    // topic, so no topic may have that number.
    for (QObject* at = watched; at && at != this; at = at->parent())
        for (const auto& [control, topic] : controls)
            if (at == control)
                return topic;
    return 0;
}

void HVFreeformEditCtrl::hotTipSet()
{
    if (m_hotTips)
        return;
    m_hotTips = true;
    for (const auto& [control, topic] : hotTipControls()) {
        // Events go to the innermost widget, so the filter and the cursor are set on all
        // descendants too. The early return above keeps a second call from recording the help
        // cursor as a widget's own.
        QList<QWidget*> widgets = control->findChildren<QWidget*>();
        widgets.prepend(control);
        for (QWidget* widget : widgets) {
            // Stays empty for a widget that merely inherits its cursor. hotTipEnd then unsets the
            // cursor there instead of fixing the inherited one in place.
            std::optional<QCursor> own;
            if (widget->testAttribute(Qt::WA_SetCursor))
                own = widget->cursor();
            widget->setCursor(Qt::WhatsThisCursor);
            widget->installEventFilter(this);
            m_hotTipWidgets.emplace_back(widget, own);
        }
    }
}

void HVFreeformEditCtrl::hotTipEnd()
{
    m_hotTips = false;
    // The list is emptied as it is taken, so a second call finds nothing to undo. Entries that
    // read as null are passed over.
    for (auto& [widget, own] : std::exchange(m_hotTipWidgets, {})) {
        if (!widget)
            continue;
        widget->removeEventFilter(this);
        if (own)
            widget->setCursor(*own);
        else
            widget->unsetCursor();
    }
}

bool HVFreeformEditCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_hotTips)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (const int topic = hotTipTopicOf(watched)) {
            emit lookForHelp(topic);
            return true;
        }
        break;
    case QEvent::ShortcutOverride:
        // Taken as a key press, so that a shortcut of the control does not do its work either.
        event->accept();
        // An accepted override makes Qt deliver the key as an ordinary KeyPress, and it is there
        // that help is asked for, so nothing is emitted here.
        return hotTipTopicOf(watched) != 0;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        // Swallowed without asking for help, so that a click raises lookForHelp from its press
        // alone and the control never sees a release without its press. Events not listed, such as
        // painting, go on as usual.
        if (hotTipTopicOf(watched))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorlin
