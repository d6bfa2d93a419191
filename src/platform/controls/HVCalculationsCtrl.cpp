/*
 * Runs the form that makes or edits one calculated cell. refill sets m_choice from the cell or the
 * calculation type and writes it to the fields; readFields goes the other way after each edit and
 * shows the resulting formula and problem. m_filling is set while code writes the fields, so that
 * their signals do not feed half-filled values back into m_choice. accept checks everything again,
 * apply writes to the cube, and wizardResult reports the outcome. The cube's objects are held by
 * raw pointer, so changes made elsewhere arrive through the follower and are matched by address.
 */
#include "platform/controls/HVCalculationsCtrl.h"

#include "platform/controls/FormulaCheck.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/cube/Cube.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>
#include <unordered_set>

namespace quorlin {
namespace {

using enum CalculationKind;

/// What the form says of each kind: how it computes, and what its two members are called.
struct KindTexts {
    // String literals live as long as the program, so plain pointers are enough. An empty caption
    // belongs to a label that showFieldsOfKind hides for that kind.
    const char* description;
    const char* first;
    const char* second;
};

KindTexts textsOf(CalculationKind kind)
{
    switch (kind) {
    case Growth:
        return {"The change of a measure from the previous period, as an amount or as a percentage of the "
                "previous period's value.",
                "Measure:", ""};
    case TimeSeries:
        return {"The total of a measure from the start of the parent period to this period, or its total or "
                "average over the last periods.",
                "Measure:", ""};
    case Ratio:
        return {"A / B", "A:", "B:"};
    case Difference:
        return {"A - B", "A:", "B:"};
    case PercentOfDifference:
        return {"(A - B) / A", "A:", "B:"};
    case PercentMarkup:
        return {"(A - B) / B", "A:", "B:"};
    case CustomFormula:
        return {"Any formula of the cube's members. Choose a member and press Insert to write it at the "
                "cursor.",
                "", ""};
    case Balance:
        return {"A parent period shows the value of one of its children, not their sum, as a balance does.",
                "", ""};
    case Variance:
        break;
    }
    return {"The variance between two members of the dimension, A - B, as an amount or as a percentage of B.",
            "A:", "B:"};
}

// The layout makes the box the parent of the widgets, so they are deleted with it. The stretch at
// the end keeps them together at the left.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return box;
}

// Hands the widget back in its own type, so that it can be made, named and stored in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

/// The captions of the members that the cell pins, joined by ",", " = " and the formula: the description
/// that the rule list shows.
QString descriptionOf(const CalculatedCell& cell)
{
    QStringList captions;
    // Entries without a member are passed over. A cell that pins only a member captioned Sales,
    // with the formula A / B, gives "Sales = A / B". The formula must therefore be set before this
    // is called.
    for (const SubCubeEntry& entry : cell.subCube())
        if (entry.subCubeMember)
            captions << entry.subCubeMember->caption();
    return captions.join(',') + " = " + cell.formula();
}

// Reads the first calculated cell only. A cube without any gives 0, so apply numbers its first
// calculation 0 + 1 = 1.
int topSolveOrder(const Cube& cube)
{
    return cube.calculatedCellCount() > 0 ? cube.calculatedCell(1)->solveOrder() : 0;
}

} // namespace

// The order matters: connectFields needs the widgets that buildLayout makes, and refill writes to
// them.
HVCalculationsCtrl::HVCalculationsCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName("HVCalculationsCtrl");
    buildLayout();
    connectFields();
    refill();
}

HVCalculationsCtrl::~HVCalculationsCtrl() = default;

void HVCalculationsCtrl::buildLayout()
{
    lblTarget = named(new QLabel, "lblTarget");
    QFont bold = lblTarget->font();
    bold.setBold(true);
    lblTarget->setFont(bold);
    lblDescription = named(new QLabel, "lblDescription");
    lblDescription->setWordWrap(true);
    edtName = named(new QLineEdit, "edtName");

    lblFirst = named(new QLabel, "lblFirst");
    cmbFirst = named(new QComboBox, "cmbFirst");
    lblSecond = named(new QLabel, "lblSecond");
    cmbSecond = named(new QComboBox, "cmbSecond");
    // Each group of fields has a box of its own, so that showFieldsOfKind can show or hide the
    // group in one call.
    m_measureBox = new QWidget;
    auto* members = new QFormLayout(m_measureBox);
    members->setContentsMargins(0, 0, 0, 0);
    members->addRow(lblFirst, cmbFirst);
    members->addRow(lblSecond, cmbSecond);

    radAmount = named(new QRadioButton("Amount"), "radAmount");
    radPercent = named(new QRadioButton("Percentage"), "radPercent");
    // Radio buttons under one parent exclude one another, so this pair's own box keeps it apart
    // from the other choices on the form.
    m_amountBox = row({radAmount, radPercent});

    radToDate = named(new QRadioButton("Total to date within the parent period"), "radToDate");
    radMovingTotal = named(new QRadioButton("Moving total"), "radMovingTotal");
    radMovingAverage = named(new QRadioButton("Moving average"), "radMovingAverage");
    // The three lie in two rows, so they need a group of their own to exclude one another.
    auto* seriesGroup = new QButtonGroup(this);
    for (QRadioButton* radio : {radToDate, radMovingTotal, radMovingAverage})
        seriesGroup->addButton(radio);
    spnPeriods = named(new QSpinBox, "spnPeriods");
    // The lower bound keeps the form from offering a count that choiceProblem would refuse.
    spnPeriods->setRange(1, 9999);
    m_seriesBox = new QWidget;
    auto* series = new QVBoxLayout(m_seriesBox);
    series->setContentsMargins(0, 0, 0, 0);
    series->addWidget(radToDate);
    series->addWidget(
        row({radMovingTotal, radMovingAverage, new QLabel("over"), spnPeriods, new QLabel("periods")}));

    radFirstChild = named(new QRadioButton("First child"), "radFirstChild");
    radLastChild = named(new QRadioButton("Last child"), "radLastChild");
    m_balanceBox = row({new QLabel("A parent period shows its"), radFirstChild, radLastChild});

    cmbDimension = named(new QComboBox, "cmbDimension");
    dimMembers = named(new HVDimEditCtrl, "dimMembers");
    dimMembers->setPickOnly(true);
    dimMembers->setLevelsEnabled(false);
    dimMembers->setZoomEnabled(false);
    butInsert = named(new QPushButton("Insert"), "butInsert");
    m_customBox = new QWidget;
    auto* custom = new QVBoxLayout(m_customBox);
    custom->setContentsMargins(0, 0, 0, 0);
    custom->addWidget(row({new QLabel("Dimension:"), cmbDimension, butInsert}));
    custom->addWidget(dimMembers, 1);

    butAsFormula = named(new QPushButton("Edit as Formula"), "butAsFormula");
    txtFormula = named(new QPlainTextEdit, "txtFormula");
    // Tab moves on to the next field instead of writing a tab character into the formula.
    txtFormula->setTabChangesFocus(true);
    lblProblem = named(new QLabel, "lblProblem");
    lblProblem->setWordWrap(true);
    lblProblem->setStyleSheet("color: #b00020");
    buttons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), "buttons");

    auto* name = new QFormLayout;
    name->setContentsMargins(0, 0, 0, 0);
    name->addRow("Name:", edtName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTarget);
    layout->addWidget(lblDescription);
    layout->addLayout(name);
    layout->addWidget(m_measureBox);
    layout->addWidget(m_amountBox);
    layout->addWidget(m_seriesBox);
    layout->addWidget(m_balanceBox);
    layout->addWidget(m_customBox, 1);
    auto* formulaLabel = new QLabel("Formula:");
    formulaLabel->setBuddy(txtFormula);
    layout->addWidget(row({formulaLabel, butAsFormula}));
    layout->addWidget(txtFormula);
    layout->addWidget(lblProblem);
    layout->addWidget(buttons);
}

void HVCalculationsCtrl::connectFields()
{
    const auto changed = [this] { readFields(); };
    connect(cmbFirst, &QComboBox::currentIndexChanged, this, changed);
    connect(cmbSecond, &QComboBox::currentIndexChanged, this, changed);
    // Choosing a radio button raises toggled twice, for the one going off and the one coming on.
    // That does no harm, as readFields works from the state of the fields and not from the signal.
    for (QRadioButton* radio :
         {radAmount, radPercent, radToDate, radMovingTotal, radMovingAverage, radFirstChild, radLastChild})
        connect(radio, &QRadioButton::toggled, this, changed);
    connect(spnPeriods, &QSpinBox::valueChanged, this, changed);
    connect(txtFormula, &QPlainTextEdit::textChanged, this, changed);
    // Connected apart from the shared handler because it does not test m_filling: the member tree
    // must follow the combo box even while code fills it.
    connect(cmbDimension, &QComboBox::currentIndexChanged, this, &HVCalculationsCtrl::showCustomDimension);
    connect(butInsert, &QPushButton::clicked, this, &HVCalculationsCtrl::insertMember);
    connect(butAsFormula, &QPushButton::clicked, this, &HVCalculationsCtrl::editAsFormula);
    connect(buttons, &QDialogButtonBox::accepted, this, &HVCalculationsCtrl::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &HVCalculationsCtrl::cancel);
    connect(&m_follower, &CubeFollower::changed, this, &HVCalculationsCtrl::takeInOutsideChanges);
}

void HVCalculationsCtrl::setCube(Cube* cube)
{
    m_cube = cube;
    m_follower.follow(cube);
    refill();
}

void HVCalculationsCtrl::setMember(Member* member)
{
    m_member = member;
    refill();
}

void HVCalculationsCtrl::setCalcType(int calcType)
{
    // The type counts only while no cell is set; refill takes an existing cell's kind from the
    // cell itself.
    m_calcType = calcType;
    refill();
}

void HVCalculationsCtrl::setCalculatedCell(CalculatedCell* cell)
{
    m_cell = cell;
    m_cellGone = false;
    refill();
}

// A cell being edited decides the target, whatever member was set; m_member serves only a new
// calculation.
Member* HVCalculationsCtrl::target() const
{
    return m_cell ? m_cell->targetMember() : m_member;
}

// Empty without a cube, and also while the choice has a problem, so an empty answer does not say
// which of the two it is.
QString HVCalculationsCtrl::formula() const
{
    return m_cube ? calculationFormula(m_choice, *m_cube, target()) : QString();
}

QString HVCalculationsCtrl::problem() const
{
    return lblProblem->text();
}

void HVCalculationsCtrl::refill()
{
    m_filling = true;
    if (m_cell) {
        m_choice = keptChoice(*m_cell);
        // True when the cell carries another kind code but can only be shown as a custom formula,
        // for example a Growth cell whose formula was edited by hand. apply then leaves the stored
        // code, texts and flag as they are.
        m_keepKind = m_choice.kind == CustomFormula && m_cell->kind() != int(CustomFormula);
    } else {
        m_choice = CalculationChoice();
        // A code that names no kind opens the form for a custom formula.
        m_choice.kind = calculationKind(m_calcType).value_or(CustomFormula);
        m_keepKind = false;
    }
    // The lists must be filled before anything is selected in them, here or in showChoice.
    fillMemberChoices();
    if (const Member* calculated = target())
        cmbDimension->setCurrentText(calculated->dimension()->name());
    // Two different members to start from, which the user then changes.
    if (!m_cell && readsFirst(m_choice.kind)) {
        // A newly filled combo box stands at its first entry, so the first member is entry 0 and
        // the second is moved to entry 1. With only one candidate both start on the same member.
        m_choice.first = memberIn(cmbFirst);
        if (readsSecond(m_choice.kind) && cmbSecond->count() > 1)
            cmbSecond->setCurrentIndex(1);
        m_choice.second = readsSecond(m_choice.kind) ? memberIn(cmbSecond) : nullptr;
    }
    showFieldsOfKind();
    showChoice();
    m_filling = false;
    lblProblem->clear();
    // The calls that the fields raised while being filled returned at once, so this single call
    // takes in the whole form and writes the formula.
    readFields();
}

void HVCalculationsCtrl::takeInOutsideChanges()
{
    // What the form points at may be gone: it keeps only what the cube still holds, compared by address
    // alone, and the user's choices among those.
    m_cube = m_follower.cube();
    // Holds bare addresses, so a pointer that may be dead is looked up here without being read
    // through.
    std::unordered_set<const void*> held;
    for (int index = 1; m_cube && index <= m_cube->dimensionCount(); ++index) {
        const Dimension& dimension = *m_cube->dimension(index);
        for (int h = 1; h <= dimension.hierarchyCount(); ++h)
            for (int at = 1; at <= dimension.hierarchy(h)->memberCount(); ++at)
                held.insert(dimension.hierarchy(h)->member(at));
    }
    for (int index = 1; m_cube && index <= m_cube->calculatedCellCount(); ++index)
        held.insert(m_cube->calculatedCell(index));
    // A null member is not in the set either, and simply stays null.
    if (!held.contains(m_member))
        m_member = nullptr;
    if (!held.contains(m_cell)) {
        m_cellGone = m_cell != nullptr;
        m_cell = nullptr;
    }
    const auto kept = [&](const QComboBox* combo) {
        const Member* member = memberIn(combo);
        return held.contains(member) ? member : nullptr;
    };
    // Both selections are read before fillMemberChoices empties the lists that hold them.
    const Member* first = kept(cmbFirst);
    const Member* second = kept(cmbSecond);
    m_filling = true;
    fillMemberChoices();
    // A member that has gone arrives as null and leaves the list without a selection, so
    // choiceProblem asks for one again if the kind reads it.
    selectMember(cmbFirst, first);
    selectMember(cmbSecond, second);
    showFieldsOfKind();
    m_filling = false;
    readFields();
}

// Callers must set m_filling, because clearing and filling the lists raises currentIndexChanged.
void HVCalculationsCtrl::fillMemberChoices()
{
    const Member* calculated = target();
    for (QComboBox* combo : {cmbFirst, cmbSecond}) {
        combo->clear();
        // Only the first hierarchy of the target's dimension is offered, and the target itself is
        // left out, since choiceProblem refuses it. Each entry carries the member's address as a
        // number.
        const Hierarchy* hierarchy = calculated ? calculated->dimension()->hierarchy(1) : nullptr;
        for (int index = 1; hierarchy && index <= hierarchy->memberCount(); ++index)
            if (const Member* member = hierarchy->member(index); member != calculated)
                combo->addItem(member->name(), QVariant::fromValue(quintptr(member)));
    }
    // The dimension is remembered by name, because the entries are made anew. If the name has
    // gone, the first entry stays selected.
    const QString dimension = cmbDimension->currentText();
    cmbDimension->clear();
    for (int index = 1; m_cube && index <= m_cube->dimensionCount(); ++index)
        cmbDimension->addItem(m_cube->dimension(index)->name());
    cmbDimension->setCurrentText(dimension);
}

void HVCalculationsCtrl::showFieldsOfKind()
{
    const CalculationKind kind = m_choice.kind;
    const KindTexts texts = textsOf(kind);
    const Member* calculated = target();
    lblTarget->setText(kindCaption(kind) + (calculated ? " for " + calculated->fullPathI() : QString()));
    lblDescription->setText(texts.description);
    lblFirst->setText(texts.first);
    lblSecond->setText(texts.second);
    m_measureBox->setVisible(readsFirst(kind));
    lblSecond->setVisible(readsSecond(kind));
    cmbSecond->setVisible(readsSecond(kind));
    // Only these two kinds read the percent choice; the other percentage kinds have the division
    // fixed in their formulas.
    m_amountBox->setVisible(kind == Growth || kind == Variance);
    m_seriesBox->setVisible(kind == TimeSeries);
    m_balanceBox->setVisible(kind == Balance);
    m_customBox->setVisible(kind == CustomFormula);
    txtFormula->setReadOnly(kind != CustomFormula);
    // Offered only for an existing cell; a new calculation of a fixed kind stays of that kind.
    butAsFormula->setVisible(m_cell && kind != CustomFormula);
}

// Must run with m_filling set. Otherwise the first field written would set off readFields, which
// would overwrite the rest of m_choice with what the other fields showed before.
void HVCalculationsCtrl::showChoice()
{
    if (m_cell)
        edtName->setText(m_cell->name());
    else if (m_cube && m_member)
        edtName->setText(newCalculationName(*m_cube, *m_member, m_choice.kind));
    else
        edtName->clear();
    selectMember(cmbFirst, m_choice.first);
    selectMember(cmbSecond, m_choice.second);
    (m_choice.percent ? radPercent : radAmount)->setChecked(true);
    (m_choice.series == SeriesMode::ToDate        ? radToDate
     : m_choice.series == SeriesMode::MovingTotal ? radMovingTotal
                                                  : radMovingAverage)
        ->setChecked(true);
    spnPeriods->setValue(m_choice.periods);
    (m_choice.lastChild ? radLastChild : radFirstChild)->setChecked(true);
    // Empty for a kind other than CustomFormula; readFields then writes the formula that the
    // choice makes.
    txtFormula->setPlainText(m_choice.customFormula);
}

void HVCalculationsCtrl::selectMember(QComboBox* combo, const Member* member)
{
    // findData answers -1 for a member that is not in the list, which clears the selection just as
    // a null member does.
    combo->setCurrentIndex(member ? combo->findData(QVariant::fromValue(quintptr(member))) : -1);
}

const Member* HVCalculationsCtrl::memberIn(const QComboBox* combo) const
{
    // Without a selection the data is an invalid variant, which converts to 0 and so to a null
    // pointer.
    return reinterpret_cast<const Member*>(combo->currentData().value<quintptr>());
}

// Copies the fields into m_choice, except the kind, which no field holds. When the follower is
// stale, settling it runs takeInOutsideChanges, which ends in a call of this method, so the outer
// call has nothing left to do.
void HVCalculationsCtrl::readFields()
{
    if (m_filling)
        return;
    // A change made elsewhere is taken in before the members chosen are read.
    if (m_follower.stale())
        return m_follower.settle();
    const CalculationKind kind = m_choice.kind;
    // A member that the kind does not read is left as it was, since its hidden list says nothing
    // about the choice.
    if (readsFirst(kind))
        m_choice.first = memberIn(cmbFirst);
    if (readsSecond(kind))
        m_choice.second = memberIn(cmbSecond);
    m_choice.percent = radPercent->isChecked();
    m_choice.series = radToDate->isChecked()        ? SeriesMode::ToDate
                      : radMovingTotal->isChecked() ? SeriesMode::MovingTotal
                                                    : SeriesMode::MovingAverage;
    m_choice.periods = spnPeriods->value();
    // The total to date has no use for a count, so the box is greyed while that is chosen.
    spnPeriods->setEnabled(m_choice.series != SeriesMode::ToDate);
    m_choice.lastChild = radLastChild->isChecked();
    if (kind == CustomFormula) {
        m_choice.customFormula = txtFormula->toPlainText();
    } else {
        // Written only when it differs, since writing it raises textChanged again.
        const QString shown = formula();
        if (txtFormula->toPlainText() != shown) {
            // Keeps the textChanged raised by the next line from starting this method again inside
            // itself.
            m_filling = true;
            txtFormula->setPlainText(shown);
            m_filling = false;
        }
    }
    // A formula still to be typed is no fault until OK.
    const bool live = m_cube && kind != CustomFormula;
    lblProblem->setText(live ? choiceProblem(m_choice, *m_cube, target()) : QString());
}

void HVCalculationsCtrl::showCustomDimension()
{
    // Without a cube the tree is given no dimension.
    dimMembers->setDimension(m_cube ? m_cube->dimensionByName(cmbDimension->currentText()) : nullptr);
}

void HVCalculationsCtrl::insertMember()
{
    if (const Member* member = dimMembers->currentMember()) {
        // Goes in at the cursor and replaces any selected text. The edit raises textChanged, and
        // so readFields takes the new formula in.
        txtFormula->insertPlainText(member->fullPathI());
        txtFormula->setFocus();
    }
}

void HVCalculationsCtrl::editAsFormula()
{
    // The formula must be taken before the kind changes, since afterwards formula() would answer
    // with the custom text itself. While the choice has a problem the text taken is empty.
    m_choice.customFormula = formula();
    m_choice.kind = CustomFormula;
    // From here the cell is a custom formula by the user's decision, so apply has to store that
    // kind in place of the old one.
    m_keepKind = false;
    m_filling = true;
    showFieldsOfKind();
    txtFormula->setPlainText(m_choice.customFormula);
    m_filling = false;
    readFields();
    txtFormula->setFocus();
}

void HVCalculationsCtrl::showProblem(const QString& problem)
{
    lblProblem->setText(problem);
}

void HVCalculationsCtrl::accept()
{
    // Changes still waiting are taken in first, so the checks below see the cube as it is now. The
    // cube itself may be gone after this.
    m_follower.settle();
    if (!m_cube)
        return;
    if (m_cellGone)
        return showProblem("The calculation is no longer in the cube.");
    const QString name = edtName->text().trimmed();
    // Needed besides choiceProblem, which lets a custom formula pass without a target.
    if (!m_cell && !m_member)
        return showProblem("Pick the member to calculate in the calculation tree.");
    if (name.isEmpty())
        return showProblem("Type a name for the calculation.");
    // A cell may keep its own name. For a new calculation m_cell is null, so a cell found under
    // the name is a clash.
    if (const CalculatedCell* holder = m_cube->calculatedCellByName(name); holder && holder != m_cell)
        return showProblem(QStringLiteral("Another calculation is named \"%1\".").arg(holder->name()));
    if (const QString problem = choiceProblem(m_choice, *m_cube, target()); !problem.isEmpty())
        return showProblem(problem);
    const QString made = formula();
    // Comes last because it builds a local cube and needs a finished formula, which exists only
    // once choiceProblem is content.
    if (const QString problem = formulaCheck(*m_cube, made); !problem.isEmpty())
        return showProblem(problem);
    showProblem({});
    emit wizardResult(true, apply(name, made));
}

CalculatedCell* HVCalculationsCtrl::apply(const QString& name, const QString& formula)
{
    // Marks the edits below as the form's own, so the follower does not report them back to it.
    // The mark ends when the method returns.
    const CubeFollower::OwnChanges own(m_follower);
    if (m_cell) {
        m_cell->setName(name);
        m_cell->setFormula(formula);
        if (!m_keepKind)
            keepChoice(m_choice, *m_cell);
        return m_cell;
    }
    auto cell = std::make_unique<CalculatedCell>(m_cube);
    cell->setName(name);
    cell->setTargetMember(m_member);
    // Pins the calculation to the target in its own dimension; no other dimension is pinned here.
    if (m_member)
        cell->setSubCubeMember(m_member->dimension(), m_member);
    // One above the order of the cube's first calculated cell: 4 there gives 5 here.
    cell->setSolveOrder(topSolveOrder(*m_cube) + 1);
    cell->setFormula(formula);
    keepChoice(m_choice, *cell);
    // Comes after the pin and the formula, as the description is put together from both.
    cell->setDescription(descriptionOf(*cell));
    // The cell joins the cube only when complete, and the cube owns it from then on.
    return m_cube->addCalculatedCell(std::move(cell));
}

void HVCalculationsCtrl::cancel()
{
    // Nothing has to be undone, because edits stay in m_choice and the fields until apply. The
    // cell passed on is null when a new calculation was being made.
    emit wizardResult(false, m_cell);
}

} // namespace quorlin
