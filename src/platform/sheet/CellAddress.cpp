/*
 * Converts between address texts and 1-based cells or rectangles. For reading, each side of a
 * colon is parsed by itself into an optional column and an optional row, and the combination of
 * the two sides decides whether the text means cells, whole columns or whole rows. For writing,
 * whole rows and columns are recognized by their full extent, so "A:C" comes back as "$A:$C". Text
 * that does not fit yields nothing rather than an exception.
 */
#include "platform/sheet/CellAddress.h"

#include <algorithm>

namespace quorlin {
namespace {

// One side of an address; parsePart returns it with at least one of the two set.
struct Part {
    std::optional<int> column;
    std::optional<int> row;
};

/// One side of an address: "$B$7", "B", "$7". Nothing when the text holds anything else.
std::optional<Part> parsePart(QStringView text)
{
    Part part;
    qsizetype at = 0;
    if (at < text.size() && text[at] == u'$')
        ++at;
    const qsizetype lettersStart = at;
    // isLetter also accepts letters beyond ASCII, which no column has, hence the second test.
    while (at < text.size() && text[at].isLetter() && text[at].unicode() < 128)
        ++at;
    if (at > lettersStart) {
        part.column = columnNumber(text.mid(lettersStart, at - lettersStart));
        if (!part.column)
            return std::nullopt;
        if (at < text.size() && text[at] == u'$')
            ++at;
    } else if (at > 0 && at == text.size()) {
        return std::nullopt;
    }
    const qsizetype digitsStart = at;
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128)
        ++at;
    // Anything left over, such as the second "B" in "B7B", makes the text no address.
    if (at != text.size())
        return std::nullopt;
    if (at > digitsStart) {
        bool ok = false;
        const int row = text.mid(digitsStart, at - digitsStart).toInt(&ok);
        // The conversion fails on digits that overflow an int, and the range test refuses row 0
        // and rows past the sheet's end.
        if (!ok || row < 1 || row > maxRows)
            return std::nullopt;
        part.row = row;
    }
    if (!part.row && !part.column)
        return std::nullopt;
    return part;
}

} // namespace

std::optional<CellRect> CellRect::intersected(const CellRect& other) const
{
    const CellRect common{std::max(top, other.top), std::max(left, other.left),
                          std::min(bottom, other.bottom), std::min(right, other.right)};
    // Rows 1 to 5 and rows 6 to 9 give top 6 and bottom 5, so nothing is shared. Rectangles that
    // share a single row or column still intersect.
    if (common.top > common.bottom || common.left > common.right)
        return std::nullopt;
    return common;
}

QString columnName(int column)
{
    // The letters are digits from 1 to 26 with no zero, hence the 1 taken off at each step. For
    // 28, 27 % 26 gives "B" and 27 / 26 leaves 1, which gives "A": "AB". A column below 1 gives an
    // empty text.
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

std::optional<int> columnNumber(QStringView letters)
{
    // Three letters reach past the last column, "XFD", and keep the sum far from overflow.
    if (letters.isEmpty() || letters.size() > 3)
        return std::nullopt;
    int column = 0;
    for (const QChar letter : letters) {
        // Folds ASCII letters only: a character beyond ASCII stays beyond it.
        const char16_t upper = letter.unicode() & ~char16_t(0x20);
        if (upper < u'A' || upper > u'Z')
            return std::nullopt;
        // The reverse of columnName: "AB" is 1 * 26 + 2 = 28.
        column = column * 26 + (upper - u'A' + 1);
    }
    if (column > maxColumns)
        return std::nullopt;
    return column;
}

QString cellAddressText(CellAddress cell, bool absolute)
{
    const QString dollar = absolute ? QStringLiteral("$") : QString();
    return dollar + columnName(cell.column) + dollar + QString::number(cell.row);
}

QString rectAddressText(const CellRect& rect, bool absolute)
{
    const QString dollar = absolute ? QStringLiteral("$") : QString();
    // Tested before whole rows, so the entire sheet is written as columns, "$A:$XFD".
    if (rect.top == 1 && rect.bottom == maxRows)
        return dollar + columnName(rect.left) + ':' + dollar + columnName(rect.right);
    if (rect.left == 1 && rect.right == maxColumns)
        return dollar + QString::number(rect.top) + ':' + dollar + QString::number(rect.bottom);
    if (rect.top == rect.bottom && rect.left == rect.right)
        return cellAddressText(rect.topLeft(), absolute);
    return cellAddressText(rect.topLeft(), absolute) + ':' + cellAddressText(rect.bottomRight(), absolute);
}

std::optional<CellRect> parseRectAddress(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    const auto first = parsePart(colon < 0 ? text : text.left(colon));
    if (!first)
        return std::nullopt;
    // Without a colon both corners are the same part, which makes a rectangle of one cell.
    const auto last = colon < 0 ? first : parsePart(text.mid(colon + 1));
    if (!last)
        return std::nullopt;
    // The corners may come in any order: "D9:B7" gives top 7, left 2, bottom 9, right 4.
    if (first->row && first->column && last->row && last->column) {
        return CellRect{std::min(*first->row, *last->row), std::min(*first->column, *last->column),
                        std::max(*first->row, *last->row), std::max(*first->column, *last->column)};
    }
    // A side without a row surely has a column, so both can be read here. The colon is required: a
    // lone "B" or "7" is no address.
    if (colon >= 0 && !first->row && !last->row)
        return CellRect{1, std::min(*first->column, *last->column), maxRows,
                        std::max(*first->column, *last->column)};
    if (colon >= 0 && !first->column && !last->column)
        return CellRect{std::min(*first->row, *last->row), 1, std::max(*first->row, *last->row), maxColumns};
    // Reached by mixed forms such as "A1:C" or "A:3".
    return std::nullopt;
}

std::optional<CellAddress> parseCellAddress(QStringView text)
{
    // A colon is neither letter nor digit, so even "B7:B7" is refused here.
    const auto part = parsePart(text);
    if (!part || !part->row || !part->column)
        return std::nullopt;
    return CellAddress{*part->row, *part->column};
}

} // namespace quorlin
