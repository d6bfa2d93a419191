#pragma once

#include "platform/olap/Aggregation.h"
#include "platform/olap/MemberTuple.h"
#include "platform/olap/Program.h"
#include "platform/olap/Value.h"

#include <span>
#include <vector>

namespace quorlin {

class CubeSpace;
class MemberNavigation;

/// Where the machine reads the cells that a formula names. The answer may be a pending value: the cell is
/// still to be computed, and the formula is run again once it is.
class CellSource {
public:
    virtual Value read(const MemberTuple& cell, int ceiling) = 0;

protected:
    ~CellSource() = default;
};

/// Runs a compiled formula for one cell: a loop over the instructions with a stack for each kind of
/// operand, so that neither a deep formula nor a long chain of cells deepens the C++ stack. The stacks
/// and the aggregations are kept from run to run, so that a run allocates nothing once they are warm.
class Machine {
public:
    Machine(const CubeSpace& space, const MemberNavigation& navigation);

    /// The formula's value for `cell`. `ceiling` bounds the solve orders of the calculations that the cells
    /// it reads may take; `solveOrder` is that of the formula's own calculation, for BaseValue.
    Value run(const Program& program, const MemberTuple& cell, int ceiling, int solveOrder,
              CellSource& source);

private:
    struct Context {
        const Program& program;
        const MemberTuple& cell;
        int ceiling;
        int solveOrder;
        CellSource& source;
    };

    /// Runs one instruction; the index of the next.
    size_t step(const Context& context, size_t at);
    size_t control(const Context& context, const Instruction& instruction, size_t at);
    void aggregate(const Context& context, const Instruction& instruction);
    void member(const Context& context, const Instruction& instruction);
    void tuple(const Context& context, const Instruction& instruction);
    void set(const Instruction& instruction);
    void appendMembers(std::span<const MemberId> members);
    void crossJoin();

    Value popValue();
    MemberId popMember();
    int popInteger();
    Value read(const Context& context, const MemberTuple& tuple, int ceiling);
    std::vector<MemberTuple>& pushSet();
    std::vector<MemberTuple>& topSet() { return m_sets[m_setCount - 1]; }

    const CubeSpace& m_space;
    const MemberNavigation& m_navigation;
    std::vector<Value> m_values;
    std::vector<MemberId> m_members;
    std::vector<MemberTuple> m_tuples;
    std::vector<std::vector<MemberTuple>> m_sets;
    size_t m_setCount = 0;
    std::vector<Aggregation> m_aggregations;
    size_t m_aggregationCount = 0;
    std::vector<MemberTuple> m_scratch;
    bool m_setTooLarge = false;
};

} // namespace quorlin
