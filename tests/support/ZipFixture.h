#pragma once

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace quorlin {

/// An archive member for writeZip: its name and its bytes.
using ZipMember = std::pair<std::string, std::string>;

/// Writes a zip archive of `members`, deflated, to `path`, replacing any file there. Fails the test
/// when the archive cannot be written.
void writeZip(const QString& path, const std::vector<ZipMember>& members);

/// The members of the zip archive at `path`, in the archive's order. Fails the test when it is no archive.
std::vector<ZipMember> readZip(const QString& path);

} // namespace quorlin
