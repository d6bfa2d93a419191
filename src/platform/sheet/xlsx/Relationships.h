#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

class ZipPackage;

/// One link from a part to another.
struct Relationship {
    std::string id;
    /// The final segment of the relationship's type, "worksheet" or "officeDocument", which both
    /// flavours of the format share.
    std::string type;
    /// The archive member that the link points to.
    std::string target;
};

/// The links that go out of one part of the package, read from its ".rels" member. Links to outside the
/// file are left out.
class Relationships {
public:
    /// `part` is the member whose links are read; "" for those of the package itself. A part without a
    /// ".rels" member has no links.
    static Relationships read(ZipPackage& package, const std::string& part);

    /// The first link with the id; found through an index, since a workbook looks up each of its sheets.
    const Relationship* withId(std::string_view id) const;
    const Relationship* firstOfType(std::string_view type) const;

    std::vector<Relationship> links;

private:
    /// Index into `links` by id, made by `read`.
    std::map<std::string, std::size_t, std::less<>> m_byId;
};

/// The member that `target` names, read relative to the folder of `part`: "worksheets/sheet1.xml" from
/// "xl/workbook.xml" is "xl/worksheets/sheet1.xml"; "/xl/styles.xml" is "xl/styles.xml".
std::string resolvePartName(const std::string& part, std::string_view target);

} // namespace quorlin
