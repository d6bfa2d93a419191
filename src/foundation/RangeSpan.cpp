/*
 * Turns each area into a span of its first and last column or row, sorts the spans and adds up
 * only the numbers beyond those already counted.
 */
#include "foundation/RangeSpan.h"

#include "platform/sheet/Worksheet.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quorlin {
namespace {

using Span = std::pair<int, int>;

/// The numbers that the spans cover together, each once.
int distinctNumbers(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end());
    int count = 0;
    // Numbers start at 1, so 0 means nothing covered yet. Spans 2-4, 3-6 and 9-9 add 3, then 2
    // (from 5 on), then 1, which makes 6.
    int coveredUpTo = 0;
    for (const auto& [first, last] : spans) {
        const int from = std::max(first, coveredUpTo + 1);
        if (last >= from)
            count += last - from + 1;
        coveredUpTo = std::max(coveredUpTo, last);
    }
    return count;
}

} // namespace

int rangeColCount(const Range& aRange)
{
    std::vector<Span> spans;
    if (!aRange.isNull()) {
        for (const CellRect& area : aRange.areas())
            spans.emplace_back(area.left, area.right);
    }
    return distinctNumbers(std::move(spans));
}

int rangeRowCount(const Range& aRange)
{
    std::vector<Span> spans;
    if (!aRange.isNull()) {
        for (const CellRect& area : aRange.areas())
            spans.emplace_back(area.top, area.bottom);
    }
    return distinctNumbers(std::move(spans));
}

} // namespace quorlin
