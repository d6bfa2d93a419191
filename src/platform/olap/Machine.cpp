/*
 * Runs the program of a formula for one cell on a stack machine and returns the resulting value.
 * The run loop passes an instruction index to step, which handles plain values itself and hands
 * jumps, aggregations, members, tuples and sets to a method for each group. Each of these kinds of
 * operand has its own stack, and results move between them, as when a tuple is popped and the
 * value of its cell is pushed. Stack depths are not checked, so a program must supply the operands
 * that its instructions take and leave its result on the value stack.
 */
#include "platform/olap/Machine.h"

#include "platform/olap/CubeSpace.h"
#include "platform/olap/MemberNavigation.h"
#include "platform/olap/ScalarFunctions.h"
#include "platform/olap/ValueArithmetic.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace quorlin {
namespace {

// Marks "no integer" in popInteger, which otherwise returns only numbers from -INT_MAX to INT_MAX,
// so the two cannot be confused.
constexpr int kNoInteger = INT_MIN;

/// A cross join beyond this many tuples is refused rather than left to exhaust the memory.
constexpr size_t kMaxSetSize = 10'000'000;

} // namespace

Machine::Machine(const CubeSpace& space, const MemberNavigation& navigation)
    : m_space(space), m_navigation(navigation)
{
}

Value Machine::run(const Program& program, const MemberTuple& cell, int ceiling, int solveOrder,
                   CellSource& source)
{
    // A cell source must not run this same machine while it answers a read: the stacks cleared
    // here would still be in use by the outer program.
    m_values.clear();
    m_members.clear();
    m_tuples.clear();
    // Sets and aggregations are only counted down, not destroyed, so later runs can reuse their
    // buffers.
    m_setCount = 0;
    m_aggregationCount = 0;
    m_setTooLarge = false;
    const Context context{program, cell, ceiling, solveOrder, source};
    // A step returns the index of the next instruction, so a jump to the end of the code finishes
    // the run.
    for (size_t at = 0; at < program.code.size();)
        at = step(context, at);
    // An oversized cross join does not stop the program; whatever it went on to compute is
    // replaced by the error here.
    return m_setTooLarge ? Value::error(ValueError::InvalidNumber) : m_values.back();
}

size_t Machine::step(const Context& context, size_t at)
{
    const Instruction& instruction = context.program.code[at];
    switch (instruction.op) {
    case OpCode::PushNumber:
        m_values.push_back(Value::number(context.program.numbers[instruction.a]));
        break;
    case OpCode::PushText:
        m_values.push_back(Value::text(context.program.texts[instruction.a]));
        break;
    case OpCode::PushBoolean:
        m_values.push_back(Value::boolean(instruction.a != 0));
        break;
    case OpCode::PushEmpty:
        m_values.emplace_back();
        break;
    case OpCode::Negate:
    case OpCode::Identity:
    case OpCode::Percent:
        m_values.back() = applyUnary(instruction.op, m_values.back());
        break;
    case OpCode::Add:
    case OpCode::Subtract:
    case OpCode::Multiply:
    case OpCode::Divide:
    case OpCode::Power:
    case OpCode::Concatenate:
    case OpCode::Equal:
    case OpCode::NotEqual:
    case OpCode::Less:
    case OpCode::LessEqual:
    case OpCode::Greater:
    case OpCode::GreaterEqual: {
        // The right operand was pushed last and comes off first. For 7 - 2 the 2 is popped, and
        // the 5 overwrites the 7 in place.
        const Value right = popValue();
        m_values.back() = applyBinary(instruction.op, m_values.back(), right);
        break;
    }
    case OpCode::CallScalar: {
        // The last b values are the arguments, in the order they were pushed. The function sees
        // them in place, so they may be dropped only after it has returned. With b = 0 the span is
        // empty and the result is simply pushed.
        const size_t first = m_values.size() - instruction.b;
        Value result = callScalarFunction(static_cast<FunctionId>(instruction.a),
                                          std::span<const Value>(m_values).subspan(first));
        m_values.resize(first);
        m_values.push_back(std::move(result));
        break;
    }
    case OpCode::Jump:
    case OpCode::JumpUnlessTrue:
    case OpCode::JumpUnlessError:
    case OpCode::Choose:
        // Control instructions give the next index themselves and must not reach the at + 1 below.
        return control(context, instruction, at);
    case OpCode::AggregateBegin:
    case OpCode::AggregateValue:
    case OpCode::AggregateCell:
    case OpCode::AggregateSet:
    case OpCode::AggregateEnd:
        aggregate(context, instruction);
        break;
    case OpCode::PushMember:
    case OpCode::CurrentMember:
    case OpCode::Navigate:
    case OpCode::Lag:
    case OpCode::AncestorAtLevel:
    case OpCode::AncestorUp:
    case OpCode::LevelOf:
    case OpCode::IsLeaf:
        member(context, instruction);
        break;
    case OpCode::MemberToTuple:
    case OpCode::MakeTuple:
    case OpCode::EmptyTuple:
    case OpCode::ReadCell:
    case OpCode::ReadBase:
        tuple(context, instruction);
        break;
    // Takes every op code not listed above, and the default in set is the cross join. A new op
    // code therefore has to be listed, or it would run as a cross join.
    default:
        set(instruction);
        break;
    }
    return at + 1;
}

size_t Machine::control(const Context& context, const Instruction& instruction, size_t at)
{
    switch (instruction.op) {
    case OpCode::Jump:
        return instruction.a;
    // Has two targets: a for a false condition and b for an error. The error is pushed as the
    // result, and the jump to b passes over the code for both outcomes.
    case OpCode::JumpUnlessTrue: {
        const Value condition = toCondition(popValue());
        if (condition.isError()) {
            m_values.push_back(condition);
            return instruction.b;
        }
        return condition.toBoolean() ? at + 1 : instruction.a;
    }
    // A value that is no error stays on the stack while the jump skips the fallback. A pending
    // value is kept in the same way. Any other error is dropped, and the fallback code that
    // follows supplies the value.
    case OpCode::JumpUnlessError:
        if (!m_values.back().isError() || m_values.back().isPending())
            return instruction.a;
        m_values.pop_back();
        return at + 1;
    // The table holds b targets from index a on, then one more for a failed choice. With a = 10
    // and b = 3, an index of 2.9 is cut to 2 and takes entry 11, while 0.5 becomes 0, pushes
    // WrongType and takes entry 13. An index that is itself an error counts as 0, and that error
    // is pushed.
    default: { // CHOOSE
        const std::vector<std::int32_t>& table = context.program.table;
        const Value index = toNumber(popValue());
        const double choice = index.isError() ? 0 : std::trunc(index.toNumber());
        if (choice < 1 || choice > instruction.b) {
            m_values.push_back(index.isError() ? index : Value::error(ValueError::WrongType));
            return table[instruction.a + instruction.b];
        }
        return table[instruction.a + static_cast<int>(choice) - 1];
    }
    }
}

void Machine::aggregate(const Context& context, const Instruction& instruction)
{
    switch (instruction.op) {
    case OpCode::AggregateBegin:
        // Grows only when aggregations nest deeper than ever before; otherwise an earlier slot is
        // started afresh. The instructions between begin and end work on the innermost one, at
        // m_aggregationCount - 1.
        if (m_aggregationCount == m_aggregations.size())
            m_aggregations.emplace_back();
        m_aggregations[m_aggregationCount++].begin(static_cast<FunctionId>(instruction.a));
        break;
    case OpCode::AggregateValue:
        m_aggregations[m_aggregationCount - 1].addArgument(popValue());
        break;
    case OpCode::AggregateCell: {
        const MemberTuple tuple = m_tuples.back();
        m_tuples.pop_back();
        m_aggregations[m_aggregationCount - 1].addCell(read(context, tuple, context.ceiling));
        break;
    }
    case OpCode::AggregateSet:
        for (const MemberTuple& tuple : topSet())
            m_aggregations[m_aggregationCount - 1].addCell(read(context, tuple, context.ceiling));
        // Drops the set by count alone; its buffer stays for the next pushSet.
        --m_setCount;
        break;
    default:
        m_values.push_back(m_aggregations[--m_aggregationCount].finish());
        break;
    }
}

void Machine::member(const Context& context, const Instruction& instruction)
{
    switch (instruction.op) {
    case OpCode::PushMember:
        m_members.push_back(instruction.a);
        break;
    case OpCode::CurrentMember:
        m_members.push_back(context.cell[instruction.a]);
        break;
    case OpCode::Navigate:
        m_members.back() = m_navigation.navigate(m_members.back(), static_cast<MethodId>(instruction.a));
        break;
    case OpCode::Lag: {
        // The distance comes from the value stack while the member stays in place to be replaced.
        // instruction.a is a factor on it: with -1, a distance of 2 becomes -2. A distance that is
        // no number gives the null member, whose cell reads as empty.
        const int distance = popInteger();
        m_members.back() = distance == kNoInteger
                               ? kNullMember
                               : m_navigation.lag(m_members.back(), instruction.a * distance);
        break;
    }
    case OpCode::AncestorAtLevel:
    case OpCode::AncestorUp: {
        const int level = popInteger();
        const bool atLevel = instruction.op == OpCode::AncestorAtLevel;
        m_members.back() = level == kNoInteger ? kNullMember
                           : atLevel           ? m_navigation.ancestorAtDepth(m_members.back(), level)
                                               : m_navigation.ancestorUp(m_members.back(), level);
        break;
    }
    case OpCode::LevelOf:
        m_values.push_back(Value::number(m_navigation.depth(popMember())));
        break;
    default:
        m_values.push_back(Value::boolean(m_navigation.isLeaf(popMember())));
        break; // IsLeaf
    }
}

void Machine::tuple(const Context& context, const Instruction& instruction)
{
    switch (instruction.op) {
    case OpCode::MemberToTuple: {
        MemberTuple tuple;
        tuple.set(instruction.a, popMember());
        m_tuples.push_back(tuple);
        break;
    }
    case OpCode::MakeTuple: {
        MemberTuple tuple;
        // The last b members pair up with b dimensions in the table. With a = 5 and b = 2, the
        // member pushed first goes to dimension table[5] and the second to table[6].
        const size_t first = m_members.size() - instruction.b;
        for (int i = 0; i < instruction.b; ++i)
            tuple.set(context.program.table[instruction.a + i], m_members[first + i]);
        m_members.resize(first);
        m_tuples.push_back(tuple);
        break;
    }
    case OpCode::EmptyTuple:
        m_tuples.emplace_back();
        break;
    default: { // ReadCell, ReadBase
        // ReadBase can lower the ceiling to the solve order of the running formula but never raise
        // it. At solve order 4, a ceiling of 10 becomes 4 and a ceiling of 3 stays 3.
        const int ceiling = instruction.op == OpCode::ReadBase ? std::min(context.ceiling, context.solveOrder)
                                                               : context.ceiling;
        // Copied, since the pop ends the life of the element on the stack.
        const MemberTuple tuple = m_tuples.back();
        m_tuples.pop_back();
        m_values.push_back(read(context, tuple, ceiling));
        break;
    }
    }
}

void Machine::set(const Instruction& instruction)
{
    switch (instruction.op) {
    case OpCode::SetBegin:
        pushSet();
        break;
    case OpCode::SetAddTuple:
        // A tuple with a null member names no cell, so it is left out of the set rather than
        // counted as an empty one.
        if (!m_tuples.back().hasNullMember())
            topSet().push_back(m_tuples.back());
        m_tuples.pop_back();
        break;
    case OpCode::SetAddSet: {
        // Needs two open sets. The upper one is appended to the one below in order, duplicates
        // included.
        std::vector<MemberTuple>& below = m_sets[m_setCount - 2];
        below.insert(below.end(), topSet().begin(), topSet().end());
        --m_setCount;
        break;
    }
    case OpCode::Children: {
        const MemberId member = popMember();
        pushSet();
        appendMembers(m_navigation.children(member));
        break;
    }
    case OpCode::Siblings: {
        const MemberId member = popMember();
        pushSet();
        appendMembers(m_navigation.siblings(member));
        break;
    }
    case OpCode::LevelMembers: {
        const int depth = popInteger();
        pushSet();
        appendMembers(m_navigation.level(instruction.a, depth));
        break;
    }
    case OpCode::AllMembers:
        pushSet();
        appendMembers(m_navigation.all(instruction.a));
        break;
    case OpCode::PeriodsToDate:
    case OpCode::PeriodsToDateParent:
    case OpCode::LastPeriods: {
        // PeriodsToDateParent has no number operand, so popping one would take a value that
        // belongs to another instruction. The 0 only keeps it clear of the kNoInteger test.
        const int number = instruction.op == OpCode::PeriodsToDateParent ? 0 : popInteger();
        const MemberId member = popMember();
        pushSet();
        // The set is already pushed at this point, so a bad number leaves an empty set and later
        // instructions still find their operand.
        if (number == kNoInteger)
            break;
        if (instruction.op == OpCode::LastPeriods)
            appendMembers(m_navigation.lastPeriods(member, number));
        else
            appendMembers(m_navigation.periodsToDate(
                member, instruction.op == OpCode::PeriodsToDate ? number : m_navigation.depth(member) - 1));
        break;
    }
    case OpCode::Range: {
        // The end of the range was pushed last, so it is popped first.
        const MemberId to = popMember();
        const MemberId from = popMember();
        pushSet();
        appendMembers(m_navigation.range(from, to));
        break;
    }
    default:
        crossJoin();
        break;
    }
}

void Machine::appendMembers(std::span<const MemberId> members)
{
    // Writes to the top set, so callers push a set before they append.
    std::vector<MemberTuple>& target = topSet();
    for (const MemberId member : members) {
        MemberTuple tuple;
        tuple.set(m_space.member(member).dimension, member);
        target.push_back(tuple);
    }
}

void Machine::crossJoin()
{
    // Stays readable after the count is lowered, because the buffer of a popped set is not touched
    // until the next pushSet.
    const std::vector<MemberTuple>& right = topSet();
    std::vector<MemberTuple>& left = m_sets[m_setCount - 2];
    --m_setCount;
    // Dividing avoids an overflow in the product. With 3 tuples on the right the limit is 3333333
    // on the left, and a product of exactly 10000000 is still allowed. The test for empty prevents
    // a division by zero.
    if (!right.empty() && left.size() > kMaxSetSize / right.size()) {
        m_setTooLarge = true;
        left.clear();
        return;
    }
    // The result needs a buffer of its own, as left is still being read. The left tuple varies
    // slowest: A, B joined with 1, 2 gives A1, A2, B1, B2.
    m_scratch.clear();
    for (const MemberTuple& outer : left)
        for (const MemberTuple& inner : right)
            m_scratch.push_back(outer.overriddenBy(inner));
    left.swap(m_scratch);
}

Value Machine::popValue()
{
    Value value = std::move(m_values.back());
    m_values.pop_back();
    return value;
}

MemberId Machine::popMember()
{
    const MemberId member = m_members.back();
    m_members.pop_back();
    return member;
}

/// A count or a depth; kNoInteger when the value is no number.
int Machine::popInteger()
{
    const Value number = toNumber(popValue());
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well.
    if (number.isError() || !(std::abs(number.toNumber()) <= INT_MAX))
        return kNoInteger;
    // Cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int>(std::trunc(number.toNumber()));
}

Value Machine::read(const Context& context, const MemberTuple& tuple, int ceiling)
{
    const MemberTuple cell = context.cell.overriddenBy(tuple);
    // A null member in any dimension gives an empty value without asking the source.
    if (cell.hasNullMember())
        return {};
    return context.source.read(cell, ceiling);
}

std::vector<MemberTuple>& Machine::pushSet()
{
    if (m_setCount == m_sets.size())
        m_sets.emplace_back();
    std::vector<MemberTuple>& set = m_sets[m_setCount++];
    // A reused set still holds the tuples of its last use.
    set.clear();
    return set;
}

} // namespace quorlin
