/*
 * Builds a temporary local cube from the definition, compiles the formula against it, drops the
 * result and turns the two expected exception types into text.
 */
#include "platform/controls/FormulaCheck.h"

#include "platform/olap/FormulaCompiler.h"
#include "platform/olap/FormulaDiagnostic.h"
#include "platform/olap/LocalCubeFromDefinition.h"
#include "platform/system/Error.h"

namespace quorlin {

QString formulaCheck(const Cube& cube, const QString& formula)
{
    try {
        const LocalCube local = localCubeFromDefinition(cube);
        FormulaCompiler::compile(local.space, formula);
    } catch (const FormulaDiagnostic& diagnostic) {
        // The diagnostic needs the formula's text to describe the place.
        return "The formula does not compute: " + diagnostic.describe(formula) + '.';
    } catch (const Error& error) {
        return error.description();
    }
    return {};
}

} // namespace quorlin
