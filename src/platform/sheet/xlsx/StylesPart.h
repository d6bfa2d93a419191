#pragma once

#include "platform/sheet/WorkbookData.h"

#include <string>
#include <vector>

namespace quorlin {

class ZipPackage;

/// Fills the workbook's styles and number formats from its style sheet: one CellStyle for each cell
/// format, in the sheet's order, so that a cell's style index is the file's. `themeColors` as
/// ColorPalette::theme has them. Throws Refusal for a format that names a font or fill that is not there.
void readStylesPart(ZipPackage& package, const std::string& part, const std::vector<QRgb>& themeColors,
                    WorkbookData& workbook);

} // namespace quorlin
