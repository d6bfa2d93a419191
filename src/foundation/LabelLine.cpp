/*
 * Finds the member for a report position from two lists of labels that are filled on demand.
 * memberAt() first has readUpTo() read the missing cells; readLabel() looks up each text trimmed
 * and as displayed, and files the matches by position. The binary searches rely on labels arriving
 * by rising position.
 */
#include "foundation/LabelLine.h"

#include "foundation/TrimBlanks.h"
#include "platform/cube/Hierarchy.h"
#include "platform/cube/Member.h"
#include "platform/sheet/Worksheet.h"

#include <algorithm>

namespace quorlin {
namespace {

bool before(const std::pair<int, LabelMatch>& entry, int position)
{
    return entry.first < position;
}

} // namespace

LabelLine::LabelLine(const Worksheet& sheet, const Hierarchy& hierarchy, bool inRow, int line)
    : m_sheet(sheet), m_hierarchy(hierarchy), m_inRow(inRow), m_line(line)
{
}

std::optional<LabelMatch> LabelLine::memberAt(int position)
{
    // Positions count from 1, as rows and columns do.
    if (position < 1)
        return std::nullopt;
    readUpTo(position);
    const auto own = std::lower_bound(m_byTrimmedText.begin(), m_byTrimmedText.end(), position, before);
    if (own != m_byTrimmedText.end() && own->first == position)
        return own->second;
    // Searching for the next position and stepping back gives the last label at or before this
    // one. With labels at 2 and 5, position 4 finds the one at 2.
    const auto after =
        std::lower_bound(m_byDisplayedText.begin(), m_byDisplayedText.end(), position + 1, before);
    if (after == m_byDisplayedText.begin())
        return std::nullopt;
    return std::prev(after)->second;
}

void LabelLine::readUpTo(int position)
{
    if (position <= m_readUpTo)
        return;
    if (m_inRow) {
        // A row's cells lie together in the sheet, so the whole row costs what its labels cost.
        for (const Cell& cell : m_sheet.cellsOfRows(m_line, m_line))
            readLabel(cell.address());
        // Marks the whole row as read, so later calls return at once.
        m_readUpTo = maxColumns;
        return;
    }
    const int last = std::min(position, maxRows);
    // Starting after the last row read keeps labels from being filed twice.
    for (const Cell& cell : m_sheet.cellsOfRows(m_readUpTo + 1, last)) {
        if (int(cell.column) == m_line)
            readLabel(cell.address());
    }
    m_readUpTo = last;
}

void LabelLine::readLabel(CellAddress cell)
{
    // An empty text names nothing, since the cube gives no member a blank name; blank cells need no entry.
    const QString text = m_sheet.text(cell);
    if (text.isEmpty())
        return;
    const int position = m_inRow ? cell.column : cell.row;
    if (auto match = memberNamed(trimBlanks(text), cell))
        m_byTrimmedText.emplace_back(position, std::move(*match));
    if (auto match = memberNamed(text, cell))
        m_byDisplayedText.emplace_back(position, std::move(*match));
}

std::optional<LabelMatch> LabelLine::memberNamed(const QString& text, CellAddress cell) const
{
    const std::vector<Member*> members = m_hierarchy.membersNamed(text);
    if (members.empty())
        return std::nullopt;
    // When several members share the name, the first one found is taken.
    return LabelMatch{members.front()->fullPathI(), members.front()->caption(), cell};
}

} // namespace quorlin
