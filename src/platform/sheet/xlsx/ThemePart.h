#pragma once

#include <QRgb>

#include <string>
#include <vector>

namespace quorlin {

class ZipPackage;

/// The colour scheme of a workbook's theme, in the order that ColorPalette::theme gives.
std::vector<QRgb> readThemeColors(ZipPackage& package, const std::string& part);

} // namespace quorlin
