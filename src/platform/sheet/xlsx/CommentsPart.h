#pragma once

#include "platform/sheet/WorkbookData.h"

#include <string>

namespace quorlin {

class ZipPackage;

/// Reads the comments of the sheet into `sheet.comments`, sorted by cell. Throws Refusal for a comment
/// on a cell beyond the sheet's limits.
void readCommentsPart(ZipPackage& package, const std::string& part, SheetData& sheet);

} // namespace quorlin
