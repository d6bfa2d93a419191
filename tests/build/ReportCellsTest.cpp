/*
 * Runs one table of cell values through numericValue and validateThisCell, which must agree on
 * whether a cell holds a figure.
 */
#include "build/ReportCells.h"

#include "platform/sheet/CellValue.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

CellValue text(const QString& t)
{
    return CellValue{CellType::Text, 0, t};
}

TEST(ReportCells, FiguresAreNumbersAndTextsThatReadAsNumbers)
{
    struct Case {
        CellValue value;
        std::optional<double> figure;
    };
    // Zero is a figure and differs from no figure. In texts, surrounding blanks and a comma before
    // three digits are accepted, but "1,25" is refused. The boolean is no figure although its
    // number field holds 1.
    const Case cases[] = {
        {CellValue{CellType::Number, 12.5, {}}, 12.5},
        {CellValue{CellType::Number, 0, {}}, 0.0},
        {text(" 42 "), 42.0},
        {text("-1,250.5"), -1250.5},
        {text("1e3"), 1000.0},
        {text("1,25"), std::nullopt},
        {text("Sales"), std::nullopt},
        {text("inf"), std::nullopt},
        {text(""), std::nullopt},
        {CellValue{}, std::nullopt},
        {CellValue{CellType::Boolean, 1, {}}, std::nullopt},
        {CellValue{CellType::Error, 0, "#DIV/0!"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.text.toStdString());
        EXPECT_EQ(numericValue(c.value), c.figure);
        EXPECT_EQ(validateThisCell(c.value), c.figure.has_value());
    }
}

} // namespace
} // namespace quorlin
