#pragma once

#include "platform/sheet/xlsx/XmlStream.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct zip;

namespace quorlin {

/// Thrown by ZipPackage::parse when the condition given to `stopWhen` holds: the caller no longer needs
/// what the member holds.
struct ParseStopped {};

/// The zip archive of a workbook file, read into memory once and opened read-only. Its members stream
/// through an XmlHandler a chunk at a time, never inflated whole, and their inflated sizes are bounded so
/// that a crafted archive exhausts neither time nor memory.
///
/// A handle serves one thread at a time. `reopen` gives another thread a handle of its own on the same
/// bytes, so that all of them read one version of the file even when another program rewrites it.
class ZipPackage {
public:
    /// Throws Refusal when the file is missing, is no zip archive (saying what it is where that can be
    /// told), or is damaged.
    explicit ZipPackage(const QString& path);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    /// Another handle on the same bytes, for another thread; may be called while this one is in use.
    /// What all the handles inflate counts against one bound. Throws std::bad_alloc.
    std::unique_ptr<ZipPackage> reopen() const;
    /// Makes `parse` throw ParseStopped before each chunk for which `stop` answers true; called from the
    /// thread that uses the handle.
    void stopWhen(std::function<bool()> stop);

    /// The member's name as the archive spells it, found regardless of letter case as part names are;
    /// nothing when the archive has no such member.
    std::optional<std::string> find(const std::string& member) const;
    /// What the member inflates to, as the archive says, which a crafted archive may get wrong; nothing
    /// when the archive has no such member or does not say.
    std::optional<std::uint64_t> inflatedSize(const std::string& member) const;
    /// Streams the member through `handler`. Throws Refusal when the member is missing or damaged, or
    /// inflates beyond what a workbook can need.
    void parse(const std::string& member, XmlHandler& handler);

private:
    struct Bytes;

    explicit ZipPackage(std::shared_ptr<Bytes> bytes);
    void open();

    std::shared_ptr<Bytes> m_bytes;
    struct zip* m_archive = nullptr;
    std::function<bool()> m_stop;
    /// The index of each member by its name in lower case, the first of any that differ only in case;
    /// made when a name is first looked up in another case, so that no look-up scans the archive.
    mutable std::unordered_map<std::string, std::uint64_t> m_byFoldedName;
    mutable bool m_folded = false;
};

} // namespace quorlin
