#pragma once

#include <cstdint>

namespace quorlin {

/// What a part of a formula stands for, as the compiler knows it before any cell is computed. Members,
/// levels and dimensions know their dimension; tuples and sets the dimensions they name, as bits.
struct StaticType {
    enum class Shape : std::uint8_t { Scalar, Missing, Member, Tuple, Set, Level, Dimension };

    Shape shape = Shape::Scalar;
    int dimension = -1;
    std::uint32_t dimensions = 0;

    static StaticType scalar() { return {}; }
    static StaticType of(Shape shape, int dimension) { return {shape, dimension, 1u << dimension}; }
};

} // namespace quorlin
