#pragma once

#include <QString>

#include <optional>

class QIODevice;

namespace quorlin {

/// What a file that does not start as a zip archive is, worded to follow its name ("is a workbook in the
/// old .xls format, ..."); nothing for a file that starts as a zip archive. Reads from the device's
/// start; an encrypted workbook is told apart from an old one by scanning it for the stream that holds
/// the encrypted package.
std::optional<QString> describeNonZipFile(QIODevice& file);

} // namespace quorlin
