#pragma once

#include "platform/sheet/CellAddress.h"
#include "platform/sheet/FormulaLexer.h"

#include <QString>

#include <vector>

namespace quorlin {

/// A formula that a file stores once, in the first cell of a range, for all the cells of the range. Each
/// cell reads it with the relative references moved by the cell's distance from that first cell, as
/// copying the formula there would move them.
class SharedFormula {
public:
    SharedFormula(QString text, CellAddress anchor);

    /// The formula's text in `cell`. A reference moved off the sheet becomes "#REF!".
    QString at(CellAddress cell) const;

private:
    QString m_text;
    CellAddress m_anchor;
    /// The references of the text, the only tokens that move.
    std::vector<FormulaToken> m_references;
};

} // namespace quorlin
