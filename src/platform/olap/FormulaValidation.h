#pragma once

#include "platform/olap/CubeSpace.h"

#include <QString>

#include <vector>

namespace quorlin {

struct CalculationProblem {
    CalculationId calculation = kNoCalculation;
    /// Names the calculation and the place in its formula:
    /// Calculation "Profit,2001": unknown function "VLOOKUP" at character 1 ("VLOOKUP(([Sales]...").
    QString errorText;
};

/// Compiles the formula of every calculation of the space, enabled or not, against it, so that a cube is
/// built only when every function is known and every member found. Called by the builder before it saves
/// a cube; the problems come in the order of the calculations.
std::vector<CalculationProblem> validateCalculations(const CubeSpace& space);

} // namespace quorlin
