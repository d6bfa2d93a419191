#pragma once

#include "platform/sheet/WorkbookData.h"

#include <QString>

namespace quorlin {

/// Reads an .xlsx workbook (an .xlsm or .xltx too, in either flavour of the format, whatever the file's
/// name) as it was last saved: stored values, never recalculated. The file is only read. Throws Error
/// with one sentence for the user when the file is refused: missing, no workbook, damaged, protected by
/// a password, or crafted to exhaust time or memory.
WorkbookData readWorkbookFile(const QString& path);

} // namespace quorlin
