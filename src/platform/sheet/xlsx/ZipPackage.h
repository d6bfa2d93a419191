#pragma once

#include "platform/sheet/xlsx/XmlStream.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

struct zip;

namespace quorlin {

/// The zip archive of a workbook file, opened read-only. Its members stream through an XmlHandler a
/// chunk at a time, never inflated whole, and their inflated sizes are bounded so that a crafted archive
/// exhausts neither time nor memory.
class ZipPackage {
public:
    /// Throws Refusal when the file is missing, is no zip archive (saying what it is where that can be
    /// told), or is damaged.
    explicit ZipPackage(const QString& path);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    /// The member's name as the archive spells it, found regardless of letter case as part names are;
    /// nothing when the archive has no such member.
    std::optional<std::string> find(const std::string& member) const;
    /// Streams the member through `handler`. Throws Refusal when the member is missing or damaged, or
    /// inflates beyond what a workbook can need.
    void parse(const std::string& member, XmlHandler& handler);

private:
    struct zip* m_archive = nullptr;
    std::uint64_t m_inflated = 0;
    /// The index of each member by its name in lower case, the first of any that differ only in case;
    /// made when a name is first looked up in another case, so that no look-up scans the archive.
    mutable std::unordered_map<std::string, std::uint64_t> m_byFoldedName;
    mutable bool m_folded = false;
};

} // namespace quorlin
