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

/// Which calculations `validateCalculations` compiles.
enum class CalculationsToValidate { All, Enabled };

/// Compiles the formula of every calculation of the space (or of every enabled one) against it, so that a
/// cube is built only when every function is known and every member found. Called by the builder before
/// it saves a cube, on the enabled ones: a switched-off formula may wait until it is switched on, and the
/// fault search builds a cube once for each calculation. The problems come in the order of the
/// calculations.
std::vector<CalculationProblem>
validateCalculations(const CubeSpace& space, CalculationsToValidate which = CalculationsToValidate::All);

} // namespace quorlin
