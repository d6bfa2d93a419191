#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace quorlin {

class Dimension;
class Member;

/// A rule is what the examination makes of one formula cell of a report: the cube cell that the formula
/// computes (its target) and, piece by piece in the formula's order, what it computes from, with every
/// referenced report cell replaced by its cube coordinates. The passes that follow reduce the coordinates,
/// merge rules that compute alike for different targets, and the generation turns each rule into a
/// calculated cell. Members are those of the cube being examined, which must not lose members while rules
/// of it exist.

/// One coordinate: a member and the dimension it belongs to.
struct Coordinate {
    const Dimension* dimension = nullptr;
    Member* member = nullptr;

    friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

/// Coordinates in the cube's dimension order, each dimension at most once. A found rule's target and
/// referenced cells name every dimension; the passes leave out the dimensions that a rule does not need.
using Tuple = std::vector<Coordinate>;

/// The coordinate of `dimension` in the tuple; null when the tuple leaves it out.
const Coordinate* coordinateOf(const Tuple& tuple, const Dimension* dimension);

/// One piece of a formula as the rule keeps it.
struct Term {
    enum class Kind : std::uint8_t {
        /// A referenced report cell, as its coordinates.
        Cell,
        /// A number, as written or as a referenced cell outside the report holds it.
        Number,
        /// A string literal in its quotes, doubled quotes included.
        String,
        /// TRUE or FALSE.
        Logical,
        /// A function's name as the cube's formulas call it.
        Function,
        /// "+", "-", "*", "/", "^", "&", "%", "=", "<>", "<", "<=", ">", ">=".
        Operator,
        /// "(" or "{".
        Open,
        /// ")" or "}".
        Close,
        /// The separator of a function's arguments.
        Separator
    };

    Kind kind = Kind::Operator;
    /// Of every kind but Cell.
    QString text;
    /// Of a Cell.
    Tuple cell;

    static Term ofCell(Tuple cell) { return {Kind::Cell, {}, std::move(cell)}; }
    static Term of(Kind kind, const QString& text) { return {kind, text, {}}; }
    bool isCell() const { return kind == Kind::Cell; }
    friend bool operator==(const Term&, const Term&) = default;
};

/// What one token of the formula gave: a reference its cells (report cells as coordinates, other cells
/// as the values they hold; none for a range whose cells add nothing), any other token a single term.
struct Operand {
    /// Made from a reference: its terms are the cells of the range in order.
    bool reference = false;
    std::vector<Term> terms;

    friend bool operator==(const Operand&, const Operand&) = default;
};

struct Rule {
    Tuple target;
    std::vector<Operand> operands;

    friend bool operator==(const Rule&, const Rule&) = default;
};

} // namespace quorlin
