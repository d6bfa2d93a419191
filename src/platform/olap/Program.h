#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace quorlin {

/// The instructions of a compiled formula. The machine that runs them keeps a stack for each kind of
/// operand: values (V), members (M), tuples (T) and sets (S); each instruction says which it pops and
/// pushes. Levels travel as their depth on the value stack.
enum class OpCode : std::uint8_t {
    PushNumber,  ///< a: index into numbers. -> V
    PushText,    ///< a: index into texts. -> V
    PushBoolean, ///< a: 0 or 1. -> V
    PushEmpty,   ///< -> V
    Negate,      ///< V -> V
    Identity,
    Percent,
    Add, ///< V V -> V
    Subtract,
    Multiply,
    Divide,
    Power,
    Concatenate,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    CallScalar, ///< a: FunctionId, b: argument count. V... -> V
    Jump,       ///< a: target
    /// V. True goes on; false jumps to a; an error (or a pending value) is the result: it jumps to b.
    JumpUnlessTrue,
    /// V stays. An error goes on (to the fallback, which replaces it); anything else jumps to a.
    JumpUnlessError,
    /// V. a: first of b branch starts in the table, followed there by the end; a bad index is the result.
    Choose,
    AggregateBegin,      ///< a: FunctionId
    AggregateValue,      ///< V: an argument given as a value
    AggregateCell,       ///< T: an argument given as a cell
    AggregateSet,        ///< S: the cells of a set
    AggregateEnd,        ///< a: FunctionId. -> V
    PushMember,          ///< a: member. -> M
    CurrentMember,       ///< a: dimension. -> M
    Navigate,            ///< a: MethodId of a move to one member. M -> M
    Lag,                 ///< a: 1 back, -1 forward. V M -> M
    AncestorAtLevel,     ///< V(depth) M -> M
    AncestorUp,          ///< V(distance) M -> M
    LevelOf,             ///< M -> V(depth)
    MemberToTuple,       ///< a: dimension. M -> T
    MakeTuple,           ///< a: first of b dimensions in the table. M... -> T
    EmptyTuple,          ///< -> T
    ReadCell,            ///< T -> V: the cell being computed, moved to the tuple's members
    ReadBase,            ///< T -> V: the same, without calculations of this solve order or above
    SetBegin,            ///< -> S
    SetAddTuple,         ///< T, into the top set
    SetAddSet,           ///< S, into the set below it
    Children,            ///< M -> S
    Siblings,            ///< M -> S
    LevelMembers,        ///< a: dimension. V(depth) -> S
    AllMembers,          ///< a: dimension. -> S
    PeriodsToDate,       ///< V(depth) M -> S
    PeriodsToDateParent, ///< M -> S: within the member's parent
    LastPeriods,         ///< V(count) M -> S
    Range,               ///< M M -> S
    CrossJoin,           ///< S S -> S
    IsLeaf,              ///< M -> V
};

struct Instruction {
    OpCode op;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

/// A formula compiled against one cube space: it leaves one value on the value stack.
struct Program {
    std::vector<Instruction> code;
    std::vector<double> numbers;
    std::vector<QString> texts;
    /// Dimensions of tuples and jump targets of CHOOSE.
    std::vector<std::int32_t> table;
};

} // namespace quorlin
