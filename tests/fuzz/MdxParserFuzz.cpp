// Splits a calculated cell's formula, given in UTF-8, into tokens, parses it and compiles it against a
// small cube. A formula that is wrong must be turned down with a diagnostic that points into it.

#include "FuzzCheck.h"
#include "platform/olap/CubeSpace.h"
#include "platform/olap/FormulaCompiler.h"
#include "platform/olap/FormulaDiagnostic.h"
#include "platform/olap/MdxLexer.h"
#include "platform/olap/MdxParser.h"

#include <cstdint>

namespace {

using namespace quorlin;

/// Measures, a time dimension of years, quarters and months with named levels, and regions.
CubeSpace smallCube()
{
    CubeSpace space;
    const int measures = space.addDimension("Measures", DimensionKind::Measures);
    const int periods = space.addDimension("Periods", DimensionKind::Time);
    const int region = space.addDimension("Region");
    for (const char* name : {"Sales", "Costs", "Units", "Result"})
        space.addMember(measures, name);
    space.setLevelNames(periods, {"Year", "Quarter", "Month"});
    const MemberId year = space.addMember(periods, "2001");
    const MemberId q1 = space.addMember(periods, "Q1", year);
    const MemberId q2 = space.addMember(periods, "Q2", year);
    for (const char* name : {"Jan", "Feb", "Mar"})
        space.addMember(periods, name, q1);
    for (const char* name : {"Apr", "May", "Jun"})
        space.addMember(periods, name, q2);
    const MemberId all = space.addMember(region, "All Regions");
    space.addMember(region, "North", all);
    space.addMember(region, "South East", all);
    return space;
}

void checkPosition(const FormulaDiagnostic& diagnostic, const QString& formula)
{
    FUZZ_CHECK(diagnostic.position >= 0 && diagnostic.position <= formula.size());
    FUZZ_CHECK(!diagnostic.message.isEmpty());
    diagnostic.describe(formula);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CubeSpace space = smallCube();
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
