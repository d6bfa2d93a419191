// Splits a calculated cell's formula, given in UTF-8, into tokens, parses it and compiles it against a
// small cube. A formula that is wrong must be turned down with a diagnostic that points into it.

#include "FuzzCheck.h"
#include "platform/olap/CubeSpace.h"
#include "platform/olap/FormulaCompiler.h"
#include "platform/olap/FormulaDiagnostic.h"
#include "platform/olap/MdxLexer.h"
#include "platform/olap/MdxParser.h"
#include "support/SalesSpace.h"

#include <cstdint>

namespace {

using namespace quorlin;

void checkPosition(const FormulaDiagnostic& diagnostic, const QString& formula)
{
    FUZZ_CHECK(diagnostic.position >= 0 && diagnostic.position <= formula.size());
    FUZZ_CHECK(!diagnostic.message.isEmpty());
    diagnostic.describe(formula);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CubeSpace space = [] {
        CubeSpace sales;
        addSalesMembers(sales);
        return sales;
    }();
    const QString formula = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const std::vector<MdxToken> tokens = lexMdx(formula);
        FUZZ_CHECK(!tokens.empty() && tokens.back().kind == MdxToken::Kind::End);
        for (const MdxToken& token : tokens)
            FUZZ_CHECK(token.start >= 0 && token.start <= formula.size());
    } catch (const FormulaDiagnostic& diagnostic) {
        checkPosition(diagnostic, formula);
    }
    try {
        MdxParser::parse(formula);
    } catch (const FormulaDiagnostic& diagnostic) {
        checkPosition(diagnostic, formula);
    }
    try {
        FormulaCompiler::compile(space, formula);
    } catch (const FormulaDiagnostic& diagnostic) {
        checkPosition(diagnostic, formula);
    }
    return 0;
}
