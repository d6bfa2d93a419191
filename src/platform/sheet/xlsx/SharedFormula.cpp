/*
 * Rebuilds the text of a shared formula for a cell at some distance from its anchor. The
 * constructor lexes the text once and keeps the references; `at` copies the stretches between them
 * and writes each reference anew with its relative parts shifted. The kept tokens hold positions
 * in `m_text`, so that text must not change after construction.
 */
#include "platform/sheet/xlsx/SharedFormula.h"

#include <array>
#include <charconv>

namespace quorlin {
namespace {

/// The part moved by the offset, or nothing when it leaves the sheet.
std::optional<ReferencePart> moved(ReferencePart part, int rows, int columns)
{
    // A column or row of 0 is one that the reference lacks: it is not moved here, and `append`
    // writes nothing for it.
    if (part.column != 0 && !part.absoluteColumn) {
        part.column += columns;
        if (part.column < 1 || part.column > maxColumns)
            return std::nullopt;
    }
    if (part.row != 0 && !part.absoluteRow) {
        part.row += rows;
        if (part.row < 1 || part.row > maxRows)
            return std::nullopt;
    }
    return part;
}

/// Writes the part without building strings for its pieces: this runs for every cell of a shared formula.
void append(QString& text, const ReferencePart& part)
{
    // The longest part within the sheet's limits, "$XFD$1048576", takes 12 of the 16 places.
    std::array<char16_t, 16> buffer{};
    std::size_t length = 0;
    if (part.column != 0) {
        if (part.absoluteColumn)
            buffer[length++] = u'$';
        std::array<char16_t, 3> letters{};
        std::size_t count = 0;
        // Letters come out last first, with 1 subtracted because "A" counts as 1, not 0. Column 28
        // gives "B" from 27 % 26 = 1, then 27 / 26 = 1 gives "A"; the loop below reverses them to
        // "AB".
        for (int column = part.column; column > 0; column = (column - 1) / 26)
            letters[count++] = char16_t(u'A' + (column - 1) % 26);
        while (count > 0)
            buffer[length++] = letters[--count];
    }
    if (part.row != 0) {
        if (part.absoluteRow)
            buffer[length++] = u'$';
        std::array<char, 8> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), part.row).ptr;
        for (const char* digit = digits.data(); digit != end; ++digit)
            buffer[length++] = char16_t(*digit);
    }
    text.append(QStringView(buffer.data(), qsizetype(length)));
}

} // namespace

SharedFormula::SharedFormula(QString text, CellAddress anchor) : m_text(std::move(text)), m_anchor(anchor)
{
    // Lexes the member, since the parameter has been moved from.
    for (const FormulaToken& token : lexFormula(m_text)) {
        if (token.kind == FormulaToken::Kind::Reference)
            m_references.push_back(token);
    }
}

QString SharedFormula::at(CellAddress cell) const
{
    // With the anchor C1, "A1+$B$2" read at C3 has rows = 2 and columns = 0 and becomes "A3+$B$2".
    const int rows = cell.row - m_anchor.row;
    const int columns = cell.column - m_anchor.column;
    if (m_references.empty() || (rows == 0 && columns == 0))
        return m_text;
    QString text;
    text.reserve(m_text.size() + 8);
    qsizetype copied = 0;
    for (const FormulaToken& reference : m_references) {
        text += QStringView(m_text).mid(copied, reference.start - copied);
        copied = reference.start + reference.length;
        const auto first = moved(reference.first, rows, columns);
        const auto last = moved(reference.last, rows, columns);
        // One corner off the sheet is enough to replace the whole range with a single "#REF!".
        if (!first || !last) {
            text += u"#REF!";
            continue;
        }
        append(text, *first);
        if (reference.range) {
            text += u':';
            append(text, *last);
        }
    }
    text += QStringView(m_text).mid(copied);
    return text;
}

} // namespace quorlin
