/*
 * Appends instructions to a program and bridges the gap between what a part of a formula leaves on
 * the machine's stacks and what its place needs. The conversions build on one another: toScalar
 * and the set cases go through toTuple, which goes through toMember. A dimension where a value is
 * needed therefore becomes CurrentMember, MemberToTuple, ReadCell. convert must be called after
 * the part's own instructions are written, since what it appends works on their result.
 */
#include "platform/olap/ProgramWriter.h"

#include "platform/olap/FormulaDiagnostic.h"

namespace quorlin {
namespace {

using Shape = StaticType::Shape;

// Declared noreturn, so a switch case may end in a call to it without a break.
[[noreturn]] void fail(qsizetype position, const QString& message)
{
    throw FormulaDiagnostic{position, message};
}

} // namespace

int ProgramWriter::append(OpCode op, int a, int b)
{
    m_program.code.push_back({op, a, b});
    return static_cast<int>(m_program.code.size()) - 1;
}

int ProgramWriter::addNumber(double number)
{
    m_program.numbers.push_back(number);
    return static_cast<int>(m_program.numbers.size()) - 1;
}

int ProgramWriter::addText(const QString& text)
{
    m_program.texts.push_back(text);
    return static_cast<int>(m_program.texts.size()) - 1;
}

// A part that cannot be converted throws before anything is appended for it. Several places append
// nothing because the operand already lies on the right stack.
void ProgramWriter::convert(const StaticType& type, Want place, qsizetype position)
{
    switch (place) {
    case Want::Scalar:
        toScalar(type, position);
        break;
    case Want::ScalarOrSet:
        if (type.shape != Shape::Set)
            toScalar(type, position);
        break;
    case Want::Member:
        toMember(type, position);
        break;
    case Want::Tuple:
        toTuple(type, position);
        break;
    case Want::SetElement:
        // Both instructions add to the set on top of the set stack, so the caller must have
        // started one with SetBegin.
        if (type.shape == Shape::Set) {
            append(OpCode::SetAddSet);
        } else {
            toTuple(type, position);
            append(OpCode::SetAddTuple);
        }
        break;
    case Want::SetOperand:
        // The tuple is made before SetBegin; this works because tuples and sets have separate
        // stacks, and SetAddTuple then finds one on each.
        if (type.shape != Shape::Set) {
            toTuple(type, position);
            append(OpCode::SetBegin);
            append(OpCode::SetAddTuple);
        }
        break;
    case Want::AggregateArgument:
        aggregateArgument(type, position);
        break;
    case Want::Level:
        if (type.shape != Shape::Level)
            fail(position, QStringLiteral("a level is needed here, such as [Periods].Levels(1)"));
        break;
    case Want::LevelOrScalar:
        // A level's depth and a plain number both end up on the value stack, so the caller has to
        // tell them apart by the type.
        if (type.shape != Shape::Level)
            toScalar(type, position);
        break;
    case Want::Dimension:
        if (type.shape != Shape::Dimension)
            fail(position, QStringLiteral("a dimension is needed here, such as [Periods]"));
        break;
    case Want::DimensionOrLevel:
        if (type.shape != Shape::Dimension && type.shape != Shape::Level)
            fail(position, QStringLiteral("a dimension or a level is needed here"));
        break;
    }
}

void ProgramWriter::aggregateArgument(const StaticType& type, qsizetype position)
{
    switch (type.shape) {
    case Shape::Scalar:
    case Shape::Missing:
        append(OpCode::AggregateValue);
        break;
    case Shape::Set:
        append(OpCode::AggregateSet);
        break;
    case Shape::Level:
        fail(position, QStringLiteral("a level has no value"));
    // Members, dimensions and tuples are handed over as a cell, with no ReadCell here, unlike in
    // toScalar.
    default:
        toTuple(type, position);
        append(OpCode::AggregateCell);
        break;
    }
}

void ProgramWriter::toScalar(const StaticType& type, qsizetype position)
{
    switch (type.shape) {
    case Shape::Scalar:
    case Shape::Missing:
        break;
    case Shape::Set:
        fail(position, QStringLiteral("a set stands where one value is needed; add it up with SUM(...)"));
    case Shape::Level:
        fail(position, QStringLiteral("a level stands where a value is needed"));
    default:
        toTuple(type, position);
        append(OpCode::ReadCell);
        break;
    }
}

void ProgramWriter::toTuple(const StaticType& type, qsizetype position)
{
    if (type.shape == Shape::Tuple)
        return;
    // Whether the part was a member or a dimension, a member of type.dimension is now on the
    // stack, and that dimension tells where it goes in the tuple.
    toMember(type, position);
    append(OpCode::MemberToTuple, type.dimension);
}

void ProgramWriter::toMember(const StaticType& type, qsizetype position)
{
    if (type.shape == Shape::Member)
        return;
    if (type.shape == Shape::Dimension) {
        // A dimension stands for its member in the cell being computed.
        append(OpCode::CurrentMember, type.dimension);
        return;
    }
    fail(position, type.shape == Shape::Missing ? QStringLiteral("an argument is missing")
                                                : QStringLiteral("a member is needed here"));
}

} // namespace quorlin
