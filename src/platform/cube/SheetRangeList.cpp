/*
 * Keeps ranges in a plain vector and finds a sheet by a linear scan over folded names, which
 * preserves the order of first insertion. Setting, removing and finding all go through the same
 * lookup, so they agree on which sheet names are equal.
 */
#include "platform/cube/SheetRangeList.h"

#include "platform/cube/NameKey.h"

#include <QStringList>

#include <algorithm>

namespace quorlin {

std::vector<DataRange>::const_iterator SheetRangeList::position(const QString& sheetName) const
{
    const QString key = sheetKey(sheetName);
    return std::find_if(m_ranges.begin(), m_ranges.end(),
                        [&](const DataRange& range) { return sheetKey(range.sheetName) == key; });
}

void SheetRangeList::set(const DataRange& range)
{
    const auto found = position(range.sheetName);
    // Replacing also takes over the new spelling of the sheet name: "SHEET1" set after "Sheet1"
    // leaves one entry, named "SHEET1".
    if (found == m_ranges.end())
        m_ranges.push_back(range);
    else
        m_ranges[found - m_ranges.begin()] = range;
}

bool SheetRangeList::remove(const QString& sheetName)
{
    const auto found = position(sheetName);
    if (found == m_ranges.end())
        return false;
    m_ranges.erase(found);
    return true;
}

std::optional<DataRange> SheetRangeList::find(const QString& sheetName) const
{
    const auto found = position(sheetName);
    return found == m_ranges.end() ? std::nullopt : std::optional(*found);
}

std::optional<DataRange> SheetRangeList::at(int index) const
{
    // Index 1 is m_ranges[0]; 0 and count() + 1 give nothing.
    if (index < 1 || index > count())
        return std::nullopt;
    return m_ranges[index - 1];
}

QString SheetRangeList::text() const
{
    QStringList lines;
    for (const DataRange& range : m_ranges)
        lines << range.sheetName + u'!' + range.address;
    return lines.join(u"\r\n");
}

} // namespace quorlin
