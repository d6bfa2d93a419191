#pragma once

#include <vector>

namespace quorlin {

/// Where each row, or each column, of a sheet lies, in pixels from the sheet's top or left edge. Most
/// indexes share one size; the few that differ are kept as runs, so that a position costs a binary search
/// rather than a walk over a million rows. Built when a sheet is shown; asked by painting, hit-testing and
/// scrolling.
class AxisGeometry {
public:
    /// Indexes `first` to `last` are `size` pixels each; a size of 0 hides them.
    struct Run {
        int first = 0;
        int last = 0;
        int size = 0;
    };

    /// `runs` must be sorted, must not overlap and must lie within 1 to `count`.
    AxisGeometry(int count, int defaultSize, std::vector<Run> runs);

    int count() const { return m_count; }
    int defaultSize() const { return m_defaultSize; }
    int size(int index) const;
    bool isHidden(int index) const { return size(index) == 0; }
    /// The first pixel of `index`, 1-based; position(count() + 1) is the extent.
    int position(int index) const;
    int extent() const { return m_extent; }
    /// The index whose pixels hold `pixel`: 1 before the start, count() past the end.
    int indexAt(int pixel) const;
    /// `index` if it is shown, otherwise the nearest shown index after it (`step` 1) or before it (-1);
    /// nothing shown that way gives 0.
    int shownFrom(int index, int step) const;

private:
    /// The run that holds `index`; null when it has the default size.
    const Run* runOf(int index) const;

    int m_count;
    int m_defaultSize;
    std::vector<Run> m_runs;
    /// The position of each run's first index.
    std::vector<int> m_runStart;
    int m_extent = 0;
};

} // namespace quorlin
