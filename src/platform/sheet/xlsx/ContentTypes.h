#pragma once

#include <map>
#include <string>

namespace quorlin {

class ZipPackage;

/// The type of each part of the package, from its "[Content_Types].xml" member: what the part holds,
/// whatever its name's extension says.
class ContentTypes {
public:
    /// A package without the member knows no types.
    static ContentTypes read(ZipPackage& package);

    /// The part's type; empty when the package does not say.
    std::string typeOf(const std::string& part) const;

    /// By lower-case part name without the leading "/", and by lower-case extension.
    std::map<std::string, std::string> overrides;
    std::map<std::string, std::string> defaults;
};

} // namespace quorlin
