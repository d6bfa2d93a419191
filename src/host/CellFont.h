#pragma once

#include <QFont>

namespace quorlin {

/// The font of the cells: one whose digits are about 7 pixels wide, the width that column widths count
/// in, so that a report's labels fit its columns as they did where the report was made. Chosen once, when
/// the first grid is made.
QFont cellFont();

} // namespace quorlin
