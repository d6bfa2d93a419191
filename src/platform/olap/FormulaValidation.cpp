/*
 * Compiles calculations one by one and turns each thrown diagnostic into a problem entry, so that
 * one bad formula does not hide the faults of those after it.
 */
#include "platform/olap/FormulaValidation.h"

#include "platform/olap/FormulaCompiler.h"
#include "platform/olap/FormulaDiagnostic.h"

namespace quorlin {

std::vector<CalculationProblem> validateCalculations(const CubeSpace& space, CalculationsToValidate which)
{
    std::vector<CalculationProblem> problems;
    for (CalculationId id = 0; id < space.calculationCount(); ++id) {
        const SpaceCalculation& calculation = space.calculation(id);
        if (which == CalculationsToValidate::Enabled && !calculation.enabled)
            continue;
        try {
            // The program is dropped, since only a throw matters here. An exception of another
            // type ends the loop and reaches the caller.
            FormulaCompiler::compile(space, calculation.formula);
        } catch (const FormulaDiagnostic& problem) {
            problems.push_back({id, QStringLiteral("Calculation \"%1\": %2")
                                        .arg(calculation.name, problem.describe(calculation.formula))});
        }
    }
    return problems;
}

} // namespace quorlin
