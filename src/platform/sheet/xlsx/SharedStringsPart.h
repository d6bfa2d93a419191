#pragma once

#include <QString>

#include <string>
#include <vector>

namespace quorlin {

class ZipPackage;

/// Appends the workbook's table of shared strings to `strings`, in the table's order.
void readSharedStringsPart(ZipPackage& package, const std::string& part, std::vector<QString>& strings);

} // namespace quorlin
