#pragma once

#include "platform/sheet/CellAddress.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quorlin {

class Hierarchy;
class Worksheet;

/// A member that a report label names, in the form the coordinates carry it, and the label cell that
/// named it.
struct LabelMatch {
    /// `Member::fullPathI`.
    QString member;
    QString caption;
    CellAddress cell;
};

/// One label row or column of a report sheet as the coordinate lookup reads it for one dimension. A report
/// cell takes its member from the label at its own position along the line (its column in a label row,
/// its row in a label column); when that label names none, from the nearest label before it that does,
/// so that a heading written once above or beside its group serves the whole group.
///
/// Each label cell is formatted and looked up in the hierarchy once, the first time a report cell at or
/// after it asks; the nearest naming label before any position is then a binary search. A label row is
/// read whole, a label column only as far down as the report cells asked so far. The line keeps texts,
/// not members, so it never points at a member that has since gone; it answers for the sheet and the
/// members as they were when it read them.
class LabelLine {
public:
    /// `sheet` and `hierarchy` must outlive the line. `line` is the label row (`inRow`) or column.
    LabelLine(const Worksheet& sheet, const Hierarchy& hierarchy, bool inRow, int line);

    /// The member for the report cell at `position` along the line: the one that the label there names by
    /// its text without leading and trailing spaces; otherwise the one that the nearest label at or before
    /// `position` names by its text as displayed; nothing when no label up to the sheet's edge names one.
    std::optional<LabelMatch> memberAt(int position);

private:
    void readUpTo(int position);
    void readLabel(CellAddress cell);
    std::optional<LabelMatch> memberNamed(const QString& text, CellAddress cell) const;

    const Worksheet& m_sheet;
    const Hierarchy& m_hierarchy;
    bool m_inRow;
    int m_line;
    /// Positions up to this one are read.
    int m_readUpTo = 0;
    /// By rising position: the labels whose trimmed text names a member, and those whose displayed text
    /// does.
    std::vector<std::pair<int, LabelMatch>> m_byTrimmedText;
    std::vector<std::pair<int, LabelMatch>> m_byDisplayedText;
};

} // namespace quorlin
