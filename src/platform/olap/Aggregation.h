#pragma once

#include "platform/olap/MdxFunctions.h"
#include "platform/olap/Value.h"

#include <vector>

namespace quorlin {

/// Folds the arguments of one aggregate (SUM, AVG, COUNT, ..., AND, OR) into its value, as a spreadsheet
/// does: values given directly count as numbers where they can (TRUE as 1, "3" as 3), values of cells
/// only when they are numbers; no value is passed over. An error is the result, except that COUNT passes
/// over errors and COUNTA counts them. The machine keeps one per open aggregate and reuses them, so that
/// folding allocates nothing once warm.
class Aggregation {
public:
    void begin(FunctionId function);
    /// An argument written in the formula: a number, a text, an expression.
    void addArgument(const Value& value);
    /// The value of a cell that a tuple or a set names.
    void addCell(const Value& value);
    Value finish() const;

private:
    void addNumber(double number);
    void addError(const Value& error);
    Value logical() const;

    FunctionId m_function = FunctionId::Sum;
    std::vector<double> m_numbers;
    int m_nonEmpty = 0;
    bool m_pending = false;
    Value m_error;
};

} // namespace quorlin
