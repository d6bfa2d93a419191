#include "platform/olap/Evaluator.h"

#include "platform/olap/FormulaCompiler.h"
#include "platform/olap/ValueArithmetic.h"
#include "platform/system/Error.h"

#include <climits>

namespace quorlin {

struct Evaluator::Compiled {
    std::optional<Program> program;
    std::optional<FormulaDiagnostic> problem;
};

Evaluator::Evaluator(const CubeSpace& space)
    : m_space(space), m_navigation(space), m_machine(space, m_navigation)
{
}

Evaluator::~Evaluator() = default;

Value Evaluator::value(const MemberTuple& cell)
{
    if (!m_space.isCell(cell))
        throw Error(QStringLiteral("Cube space"),
                    QStringLiteral("The cell lacks a member of some dimension."));
    const Key key{cell, INT_MAX};
    const auto found = m_memo.constFind(key);
    if (found != m_memo.cend() && found->done)
        return found->value;
    return resolve(key);
}

std::optional<double> Evaluator::number(const MemberTuple& cell)
{
    const Value result = value(cell);
    return result.isNumber() ? std::optional(result.toNumber()) : std::nullopt;
}

std::optional<FormulaDiagnostic> Evaluator::formulaProblem(CalculationId calculation)
{
    return compiled(calculation).problem;
}

void Evaluator::forget()
{
    m_memo.clear();
}

Value Evaluator::read(const MemberTuple& cell, int ceiling)
{
    const Key key{cell, ceiling};
    const auto found = m_memo.constFind(key);
    if (found != m_memo.cend())
        return found->done ? found->value : Value::error(ValueError::CircularReference);
    // A stored figure, or a cell that is empty for certain, is known without a turn on the work stack.
    if (m_space.calculatedCellFor(cell, ceiling) == kNoCalculation) {
        if (const auto figure = m_space.figure(cell))
            return Value::number(*figure);
        if (!hasParent(cell) || !mayHoldData(cell))
            return {};
    }
    m_requests.push_back(key);
    return Value::error(ValueError::Pending);
}

Value Evaluator::resolve(const Key& key)
{
    // The key stays at the bottom of the stack until it is known, so the last cell taken off is the key.
    Value last;
    m_work.push_back(key);
    while (!m_work.empty()) {
        const Key current = m_work.back();
        // A cell met for the first time gets an entry that is not done.
        Entry& entry = m_memo[current];
        if (entry.done) {
            last = entry.value;
            m_work.pop_back();
            continue;
        }
        m_requests.clear();
        // Computing only reads the memo, so `entry` is still the cell's entry afterwards.
        Value result = compute(current);
        if (m_requests.empty()) {
            entry = Entry{result, true};
            last = std::move(result);
            m_work.pop_back();
        } else {
            // The first cell asked for is computed first; the formula runs again when all are known.
            m_work.insert(m_work.end(), m_requests.rbegin(), m_requests.rend());
        }
    }
    return last;
}

Value Evaluator::compute(const Key& key)
{
    const CalculationId calculation = m_space.calculatedCellFor(key.cell, key.ceiling);
    if (calculation != kNoCalculation) {
        const Compiled& formula = compiled(calculation);
        if (!formula.program)
            return Value::error(ValueError::InvalidFormula);
        return m_machine.run(*formula.program, key.cell, key.ceiling,
                             m_space.calculation(calculation).solveOrder, *this);
    }
    if (const auto figure = m_space.figure(key.cell))
        return Value::number(*figure);
    return aggregate(key);
}

/// The sum over the children of the first dimension, in cube order, whose member has children.
Value Evaluator::aggregate(const Key& key)
{
    int dimension = 0;
    while (dimension < m_space.dimensionCount() && m_space.member(key.cell[dimension]).children.empty())
        ++dimension;
    if (dimension == m_space.dimensionCount() || !mayHoldData(key.cell))
        return {};

    double sum = 0;
    bool any = false;
    bool pending = false;
    Value error;
    MemberTuple child = key.cell;
    for (const MemberId member : m_space.member(key.cell[dimension]).children) {
        child.set(dimension, member);
        const Value value = read(child, key.ceiling);
        if (value.isPending()) {
            pending = true;
        } else if (value.isError()) {
            if (!error.isError())
                error = value;
        } else if (value.isNumber()) {
            sum += value.toNumber();
            any = true;
        }
    }
    if (pending)
        return Value::error(ValueError::Pending);
    if (error.isError())
        return error;
    return any ? checked(sum) : Value();
}

const Evaluator::Compiled& Evaluator::compiled(CalculationId calculation)
{
    if (m_compiled.size() < static_cast<size_t>(m_space.calculationCount()))
        m_compiled.resize(m_space.calculationCount());
    std::unique_ptr<Compiled>& slot = m_compiled[calculation];
    if (!slot) {
        slot = std::make_unique<Compiled>();
        try {
            slot->program = FormulaCompiler::compile(m_space, m_space.calculation(calculation).formula);
        } catch (const FormulaDiagnostic& problem) {
            slot->problem = problem;
        }
    }
    return *slot;
}

bool Evaluator::hasParent(const MemberTuple& cell) const
{
    for (int d = 0; d < m_space.dimensionCount(); ++d)
        if (!m_space.member(cell[d]).children.empty())
            return true;
    return false;
}

/// Whether some figure or calculation may lie at the cell or below it. When not, the cell has no value,
/// and the sum need not go down to its leaves.
bool Evaluator::mayHoldData(const MemberTuple& cell)
{
    if (m_dimensionAllHoldsData.empty()) {
        m_holdsData.assign(m_space.memberCount(), false);
        m_dimensionAllHoldsData.assign(m_space.dimensionCount(), false);
        const auto mark = [&](MemberId member) {
            for (; member != kNoMember && !m_holdsData[member]; member = m_space.member(member).parent)
                m_holdsData[member] = true;
        };
        for (auto it = m_space.figures().cbegin(); it != m_space.figures().cend(); ++it)
            for (int d = 0; d < m_space.dimensionCount(); ++d)
                mark(it.key()[d]);
        for (CalculationId id = 0; id < m_space.calculationCount(); ++id)
            for (int d = 0; d < m_space.dimensionCount(); ++d) {
                const MemberId pin = m_space.calculation(id).pins[d];
                if (pin == kNoMember)
                    m_dimensionAllHoldsData[d] = true;
                else
                    mark(pin);
            }
    }
    for (int d = 0; d < m_space.dimensionCount(); ++d)
        if (!m_dimensionAllHoldsData[d] && !m_holdsData[cell[d]])
            return false;
    return true;
}

} // namespace quorlin
