#pragma once

#include "platform/cube/DataRange.h"

#include <optional>
#include <vector>

namespace quorlin {

/// One range per worksheet, in the order in which the sheets first got one: the member ranges of a
/// dimension and the report ranges of a cube. Sheet names compare as `sheetKey` does. Indexes are 1-based.
class SheetRangeList {
public:
    /// Replaces the sheet's range, keeping its place; a sheet without one gets a place at the end.
    void set(const DataRange& range);
    /// Whether the sheet had a range.
    bool remove(const QString& sheetName);

    std::optional<DataRange> find(const QString& sheetName) const;
    int count() const { return int(m_ranges.size()); }
    /// Nothing outside 1 to `count`.
    std::optional<DataRange> at(int index) const;

    /// One line per range, "Sheet!address", lines joined by carriage return and line feed.
    QString text() const;

private:
    std::vector<DataRange>::const_iterator position(const QString& sheetName) const;

    std::vector<DataRange> m_ranges;
};

} // namespace quorlin
