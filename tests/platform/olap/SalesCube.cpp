/*
 * Builds the sample cube in the fixture's constructor and gives tests short ways to name cells,
 * add calculations and read values. The dimension numbers have to be set before a figure is
 * stored, because cell() looks names up through them. calculate() changes the fixture's own cube,
 * which valueAt() then reads, while evaluate() adds its formula to a copy.
 */
#include "SalesCube.h"

#include "support/SalesSpace.h"

namespace quorlin {

SalesCube::SalesCube()
{
    const SalesDimensions dimensions = addSalesMembers(space);
    measures = dimensions.measures;
    periods = dimensions.periods;
    region = dimensions.region;

    const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
    const double inventory[] = {100, 90, 120, 80, 70, 75};
    for (int i = 0; i < months.size(); ++i) {
        space.setFigure(cell("Sales", months[i]), 10.0 * (i + 1));
        space.setFigure(cell("Costs", months[i]), 4.0 * (i + 1));
        space.setFigure(cell("Inventory", months[i]), inventory[i]);
    }
    for (int i = 0; i < 3; ++i)
        space.setFigure(cell("Sales", months[i], "South"), i + 1.0);
    space.setFigure(cell("Units", "Jan"), 0);
    // A figure stored on a parent: its months add up to 16 + 20 + 24 = 60, so a result of 100
    // shows that the stored figure was used.
    space.setFigure(cell("Costs", "Q2"), 100);
}

MemberId SalesCube::member(int dimension, const QString& name) const
{
    const MemberId found = space.memberByName(dimension, name);
    // An unknown name fails the test but does not stop it, so kNoMember still goes back to the
    // caller.
    EXPECT_NE(found, kNoMember) << name.toStdString();
    return found;
}

MemberTuple SalesCube::cell(const QString& measure, const QString& period, const QString& regionName) const
{
    MemberTuple tuple;
    tuple.set(measures, member(measures, measure));
    tuple.set(periods, member(periods, period));
    tuple.set(region, member(region, regionName));
    return tuple;
}

CalculationId addCalculation(CubeSpace& space, const QString& name, const QString& formula,
                             const QStringList& pins, int solveOrder)
{
    SpaceCalculation calculation{name, formula, solveOrder, true, {}};
    for (const QString& pin : pins) {
        const MemberId id = space.memberByPath(pin);
        EXPECT_NE(id, kNoMember) << pin.toStdString();
        // The dimension comes from the member found, so the paths can be given in any order.
        calculation.pins.set(space.member(id).dimension, id);
    }
    return space.addCalculation(calculation);
}

void PrintTo(const Value& value, std::ostream* out)
{
    // Indexed by the error's numeric value below, so the texts must keep the order of the
    // enumerators.
    static const char* const errors[] = {"#DIV/0!", "#CIRCULAR!", "#NUM!",
                                         "#VALUE!", "#FORMULA!",  "#PENDING!"};
    switch (value.kind()) {
    case Value::Kind::Empty:
        *out << "(no value)";
        break;
    case Value::Kind::Number:
        *out << value.toNumber();
        break;
    case Value::Kind::Text:
        *out << '"' << value.toText().toStdString() << '"';
        break;
    case Value::Kind::Boolean:
        *out << (value.toBoolean() ? "TRUE" : "FALSE");
        break;
    case Value::Kind::Error:
        *out << errors[static_cast<int>(value.toError())];
        break;
    }
}

CalculationId SalesCube::calculate(const QString& name, const QString& formula, const QStringList& pins,
                                   int solveOrder)
{
    return addCalculation(space, name, formula, pins, solveOrder);
}

Value SalesCube::evaluate(const QString& formula, const QString& period, const QString& regionName) const
{
    CubeSpace probe = space;
    // Pinned to Result alone, the formula applies in whichever period and region the caller asks
    // for.
    addCalculation(probe, "Probe", formula, {"[Result]"}, 100);
    return Evaluator(probe).value(cell("Result", period, regionName));
}

Value SalesCube::valueAt(const QString& measure, const QString& period, const QString& regionName) const
{
    return Evaluator(space).value(cell(measure, period, regionName));
}

} // namespace quorlin
