#pragma once

#include "platform/olap/Program.h"
#include "platform/olap/StaticType.h"

namespace quorlin {

/// What the place of a part of a formula calls for.
enum class Want : std::uint8_t {
    Scalar,
    /// The left operand of "*": a set there makes it a cross join.
    ScalarOrSet,
    Member,
    Tuple,
    /// An element of a set in braces: a member, a tuple or a set.
    SetElement,
    /// A set, or a member or tuple taken as a set of one.
    SetOperand,
    /// An argument of an aggregate: anything with values.
    AggregateArgument,
    Level,
    /// A level, or a number of levels up.
    LevelOrScalar,
    Dimension,
    DimensionOrLevel
};

/// Writes the instructions of a program as the compiler walks a formula, and the conversions between
/// what a part is and what its place calls for: a member where a value is needed reads the cell at that
/// member, a dimension where a member is needed stands for its current member, a tuple in a set is a
/// set of one.
class ProgramWriter {
public:
    /// The index of the new instruction, for jumps to be filled in later.
    int append(OpCode op, int a = 0, int b = 0);
    int here() const { return static_cast<int>(m_program.code.size()); }
    int addNumber(double number);
    int addText(const QString& text);
    Program& program() { return m_program; }
    Program take() { return std::move(m_program); }

    /// Throws FormulaDiagnostic at `position` when a part of this type cannot stand in that place.
    void convert(const StaticType& type, Want place, qsizetype position);

private:
    void aggregateArgument(const StaticType& type, qsizetype position);
    void toScalar(const StaticType& type, qsizetype position);
    void toTuple(const StaticType& type, qsizetype position);
    void toMember(const StaticType& type, qsizetype position);

    Program m_program;
};

} // namespace quorlin
