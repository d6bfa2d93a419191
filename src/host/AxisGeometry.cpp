/*
 * Converts between the 1-based indexes of rows or columns and their pixels. The constructor sums
 * up where each run starts; lookups then find the last run starting at or before an index by
 * binary search and do the rest by arithmetic. The way back from a pixel is a second binary
 * search, over the positions.
 */
#include "host/AxisGeometry.h"

#include <algorithm>

namespace quorlin {

AxisGeometry::AxisGeometry(int count, int defaultSize, std::vector<Run> runs)
    : m_count(count), m_defaultSize(defaultSize), m_runs(std::move(runs))
{
    int position = 0;
    int next = 1;
    for (const Run& run : m_runs) {
        // With 10 indexes of 20 pixels and a run 3 to 4 of 5 pixels, the run starts at 40, the
        // next index at 50, and the extent is 170.
        position += (run.first - next) * m_defaultSize;
        m_runStart.push_back(position);
        position += (run.last - run.first + 1) * run.size;
        next = run.last + 1;
    }
    m_extent = position + (m_count + 1 - next) * m_defaultSize;
}

const AxisGeometry::Run* AxisGeometry::runOf(int index) const
{
    // This finds the first run starting after the index, so only the one before it can hold the
    // index.
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                        [](int wanted, const Run& run) { return wanted < run.first; });
    if (after == m_runs.begin())
        return nullptr;
    const Run& run = *(after - 1);
    return index <= run.last ? &run : nullptr;
}

int AxisGeometry::size(int index) const
{
    const Run* run = runOf(index);
    return run ? run->size : m_defaultSize;
}

int AxisGeometry::position(int index) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                        [](int wanted, const Run& run) { return wanted < run.first; });
    if (after == m_runs.begin())
        return (index - 1) * m_defaultSize;
    const auto at = after - 1 - m_runs.begin();
    const Run& run = m_runs[at];
    if (index <= run.last)
        return m_runStart[at] + (index - run.first) * run.size;
    // In the constructor's example, index 6 lies at 40 + 10 + 20 = 70.
    return m_runStart[at] + (run.last - run.first + 1) * run.size + (index - run.last - 1) * m_defaultSize;
}

int AxisGeometry::indexAt(int pixel) const
{
    if (pixel < 0)
        return 1;
    if (pixel >= m_extent)
        return m_count;
    // The last index that starts at or before the pixel; a hidden one starts where the next does, so it
    // is never the last.
    int low = 1;
    int high = m_count;
    while (low < high) {
        // The middle is rounded up because low may stay at it: with 3 and 4 left, rounding down
        // could pick 3 forever.
        const int middle = low + (high - low + 1) / 2;
        if (position(middle) <= pixel)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int AxisGeometry::shownFrom(int index, int step) const
{
    while (index >= 1 && index <= m_count) {
        const Run* run = runOf(index);
        if (!run || run->size > 0)
            return index;
        // Steps over the whole hidden run at once; the loop goes on because the neighbouring run
        // may be hidden too.
        index = step > 0 ? run->last + 1 : run->first - 1;
    }
    return 0;
}

} // namespace quorlin
