#pragma once

#include "platform/controls/CalculationKinds.h"
#include "platform/controls/CubeFollower.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorlin {

class CalculatedCell;
class Cube;
class HVDimEditCtrl;
class Member;

/// The calculation editor: a form for one calculated cell of the cube. The host gives it the cube, and
/// then either the member that a new calculation is for and the kind of calculation (`calcType`, see
/// `CalculationKind`), or an existing cell (`calculatedCell`). The form offers the cube's members for the
/// kind's choices, shows the formula that they make as they change, and checks it against the cube before
/// it takes it.
///
/// OK, when the name is free and the formula compiles against the cube, adds the new cell to the cube
/// (target and only pin: the member; solve order above every other cell's, so it is computed last) or
/// changes the existing one, and then raises `wizardResult(true, cell)`. Otherwise the reason shows under
/// the formula and nothing changes. Cancel changes nothing and raises `wizardResult(false, cell)`, with the
/// existing cell or null. The cube is only read until OK.
///
/// An existing cell opens in the form of the kind the editor made it as when the choices it keeps still
/// make its formula, from which Edit as Formula turns it into a custom formula; any other cell, a rule found
/// in the report among them, opens as a custom formula.
///
/// Setting `cube`, `member`, `calcType` or `calculatedCell` fills the form anew: set the cube first. The
/// form follows changes made to the cube elsewhere while it is open, keeping the user's choices where their
/// members remain.
class HVCalculationsCtrl : public QWidget {
    Q_OBJECT

public:
    explicit HVCalculationsCtrl(QWidget* parent = nullptr);
    ~HVCalculationsCtrl() override;

    Cube* cube() const { return m_cube; }
    void setCube(Cube* cube);
    /// The member a new calculation is for; null when an existing cell is edited.
    Member* member() const { return m_member; }
    void setMember(Member* member);
    /// The kind code of a new calculation; 8, a custom formula, until set.
    int calcType() const { return m_calcType; }
    void setCalcType(int calcType);
    /// The existing cell being edited; null for a new calculation. Setting it takes the place of `member`
    /// and `calcType`.
    CalculatedCell* calculatedCell() const { return m_cell; }
    void setCalculatedCell(CalculatedCell* cell);

    /// The kind that the form shows now.
    CalculationKind kind() const { return m_choice.kind; }
    /// What the form holds now: the kind's choices and the formula they make.
    const CalculationChoice& choice() const { return m_choice; }
    QString formula() const;
    /// Why OK was refused last; empty when it was not.
    QString problem() const;

    /// OK and Cancel, as their buttons do.
    void accept();
    void cancel();

    /// The kind and the member it calculates, and how the kind computes it.
    QLabel* lblTarget = nullptr;
    QLabel* lblDescription = nullptr;
    QLineEdit* edtName = nullptr;
    QLabel* lblFirst = nullptr;
    QComboBox* cmbFirst = nullptr;
    QLabel* lblSecond = nullptr;
    QComboBox* cmbSecond = nullptr;
    QRadioButton* radAmount = nullptr;
    QRadioButton* radPercent = nullptr;
    QRadioButton* radToDate = nullptr;
    QRadioButton* radMovingTotal = nullptr;
    QRadioButton* radMovingAverage = nullptr;
    QSpinBox* spnPeriods = nullptr;
    QRadioButton* radFirstChild = nullptr;
    QRadioButton* radLastChild = nullptr;
    /// Custom formula: the members of the chosen dimension, one of which Insert writes at the cursor.
    QComboBox* cmbDimension = nullptr;
    HVDimEditCtrl* dimMembers = nullptr;
    QPushButton* butInsert = nullptr;
    /// An existing cell shown in its kind's form: turns the form into a custom formula holding its formula.
    QPushButton* butAsFormula = nullptr;
    /// The formula: typed for a custom formula, read-only for the other kinds.
    QPlainTextEdit* txtFormula = nullptr;
    QLabel* lblProblem = nullptr;
    QDialogButtonBox* buttons = nullptr;

signals:
    /// OK has put the cell into the cube (`result` true), or Cancel left the cube alone (false).
    void wizardResult(bool result, CalculatedCell* theCalculatedCell);

private:
    void buildLayout();
    void connectFields();
    /// Fills the whole form from the cube, the member, the kind and the cell.
    void refill();
    /// The members of the target's dimension for the two member choices, and the dimensions for the
    /// custom formula's member list.
    void fillMemberChoices();
    /// The cube changed while the form is open (the wizard goes on working beside a new calculation).
    void takeInOutsideChanges();
    void showFieldsOfKind();
    void showChoice();
    void selectMember(QComboBox* combo, const Member* member);
    const Member* memberIn(const QComboBox* combo) const;
    /// Puts the form's choice into the cube: the new cell, or the changes of the existing one.
    CalculatedCell* apply(const QString& name, const QString& formula);
    /// Reads the fields into the choice and shows the formula it makes.
    void readFields();
    void showCustomDimension();
    void insertMember();
    void editAsFormula();
    void showProblem(const QString& problem);
    /// The member the calculation is for: the one given, or the existing cell's target.
    Member* target() const;

    Cube* m_cube = nullptr;
    Member* m_member = nullptr;
    int m_calcType = int(CalculationKind::CustomFormula);
    CalculatedCell* m_cell = nullptr;
    CalculationChoice m_choice;
    CubeFollower m_follower;
    /// The cell being edited was removed elsewhere.
    bool m_cellGone = false;
    QWidget* m_seriesBox = nullptr;
    QWidget* m_measureBox = nullptr;
    QWidget* m_amountBox = nullptr;
    QWidget* m_balanceBox = nullptr;
    QWidget* m_customBox = nullptr;
    /// The existing cell opened as a custom formula: its kind and the choices it keeps stay as they are.
    bool m_keepKind = false;
    bool m_filling = false;
};

} // namespace quorlin
