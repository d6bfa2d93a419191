// Splits a formula, given in UTF-8, into tokens, and moves it as a shared formula to cells that take its
// references up, down and off the sheet. The tokens must cover the formula, each character once.

#include "FuzzCheck.h"
#include "platform/sheet/FormulaLexer.h"
#include "platform/sheet/xlsx/SharedFormula.h"

#include <cstdint>

namespace {

using namespace quorlin;

bool onSheet(const ReferencePart& part)
{
    return part.column >= 0 && part.column <= maxColumns && part.row >= 0 && part.row <= maxRows &&
           (part.column > 0 || part.row > 0);
}

void checkTokens(const QString& formula)
{
    qsizetype covered = 0;
    for (const FormulaToken& token : lexFormula(formula)) {
        FUZZ_CHECK(token.start == covered && token.length > 0);
        covered += token.length;
        if (token.kind == FormulaToken::Kind::Reference)
            FUZZ_CHECK(onSheet(token.first) && (!token.range || onSheet(token.last)));
    }
    FUZZ_CHECK(covered == formula.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString formula = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkTokens(formula);
    const SharedFormula shared(formula, CellAddress{3, 3});
    for (const CellAddress cell :
         {CellAddress{1, 1}, CellAddress{3, 3}, CellAddress{40, 7}, CellAddress{maxRows, maxColumns}})
        checkTokens(shared.at(cell));
    return 0;
}
