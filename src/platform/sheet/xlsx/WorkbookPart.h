#pragma once

#include "platform/sheet/WorkbookData.h"

#include <string>
#include <vector>

namespace quorlin {

class ZipPackage;

/// Reads the workbook part into `workbook`: its sheets in order (name and visibility; the kind is for
/// the caller to tell from the relationship), defined names, the active tab and the date system.
/// Returns the relationship id of each sheet. Throws Refusal for a workbook without sheets, or a sheet
/// index beyond them.
std::vector<std::string> readWorkbookPart(ZipPackage& package, const std::string& part,
                                          WorkbookData& workbook);

} // namespace quorlin
