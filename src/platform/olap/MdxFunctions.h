#pragma once

#include <QStringView>

#include <cstdint>

namespace quorlin {

/// The functions that formulas may call, by name: the spreadsheet's functions that report rules carry and
/// the MDX functions that the calculation editor's kinds need. The parser asks whether a name after a dot
/// is a method; the compiler looks up every call here, and a name that is not here fails the formula.

enum class FunctionId : std::uint8_t {
    Sum,
    Avg,
    Count,
    CountA,
    Min,
    Max,
    Product,
    Median,
    StdDev,
    StdDevP,
    Var,
    VarP,
    And,
    Or,
    Iif,
    IfError,
    Choose,
    Not,
    IsError,
    IsBlank,
    IsNumber,
    Abs,
    Round,
    RoundUp,
    RoundDown,
    Int,
    Trunc,
    Mod,
    Sqrt,
    Power,
    Exp,
    Ln,
    Log,
    Log10,
    PeriodsToDate,
    LastPeriods,
    Ancestor,
    CrossJoin,
    IsLeaf,
    BaseValue
};

enum class FunctionClass : std::uint8_t {
    /// Takes any mix of numbers, members, tuples and sets and folds their values.
    Aggregate,
    /// Evaluates only the arguments it needs: IIF, IFERROR, CHOOSE.
    Lazy,
    /// Takes numbers, gives a number or a truth value.
    Scalar,
    /// Works on members, levels and sets.
    Cube
};

struct FunctionInfo {
    FunctionId id;
    FunctionClass kind;
    int minArguments;
    /// -1: any number.
    int maxArguments;
    const char16_t* name;
};

/// The function of this name in any letter case, or null.
const FunctionInfo* findFunction(QStringView name);

enum class MethodId : std::uint8_t {
    CurrentMember,
    Members,
    Levels,
    PrevMember,
    NextMember,
    Parent,
    FirstChild,
    LastChild,
    FirstSibling,
    LastSibling,
    Lag,
    Lead,
    Children,
    Siblings,
    Level
};

enum class MethodTarget : std::uint8_t { Dimension, Member, DimensionOrLevel };

/// A function written after a dot: [Periods].CurrentMember, [Periods].[Q1].Lag(1).
struct MethodInfo {
    MethodId id;
    MethodTarget target;
    int arguments;
    const char16_t* name;
};

/// The method of this name in any letter case, or null.
const MethodInfo* findMethod(QStringView name);

} // namespace quorlin
