/*
 * Reads the links that leave one part and turns their targets into names of archive members.
 * `read` works out which ".rels" member belongs to the part, has the handler collect the links in
 * file order, and then builds the index behind `withId`. Targets are resolved during parsing,
 * while the part they are relative to is at hand.
 */
#include "platform/sheet/xlsx/Relationships.h"

#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/ZipPackage.h"

#include <QByteArray>

namespace quorlin {
namespace {

/// Far more than the parts of any workbook.
constexpr std::size_t maxLinks = 1 << 20;

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the empty name of the package gives
// "_rels/.rels".
std::string relationshipsMember(const std::string& part)
{
    const auto slash = part.rfind('/');
    if (slash == std::string::npos)
        return "_rels/" + part + ".rels";
    return part.substr(0, slash) + "/_rels/" + part.substr(slash + 1) + ".rels";
}

class RelationshipsHandler : public XmlHandler {
public:
    RelationshipsHandler(const std::string& part, Relationships& relationships)
        : m_part(part), m_relationships(relationships)
    {
    }

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        // Tested before the target is resolved, since an external target is not a path inside the
        // archive.
        if (name != "Relationship" || attributes.value("TargetMode") == "External")
            return;
        checkBound(m_relationships.links.size(), maxLinks, "links between its parts");
        const std::string_view type = attributes.value("Type");
        // For a type without a slash, `rfind` gives npos and adding 1 wraps to 0, so the whole
        // type is kept.
        m_relationships.links.push_back({std::string(attributes.value("Id")),
                                         std::string(type.substr(type.rfind('/') + 1)),
                                         resolvePartName(m_part, attributes.value("Target"))});
    }

private:
    const std::string& m_part;
    Relationships& m_relationships;
};

} // namespace

Relationships Relationships::read(ZipPackage& package, const std::string& part)
{
    Relationships relationships;
    const std::string member = relationshipsMember(part);
    if (package.find(member)) {
        RelationshipsHandler handler(part, relationships);
        package.parse(member, handler);
    }
    // `emplace` does not replace an entry, so the first of several links with one id wins. The
    // index holds positions rather than pointers and so stays right when the object is copied.
    for (std::size_t i = 0; i < relationships.links.size(); ++i)
        relationships.m_byId.emplace(relationships.links[i].id, i);
    return relationships;
}

const Relationship* Relationships::withId(std::string_view id) const
{
    const auto found = m_byId.find(id);
    // The pointer leads into `links` and is good only until that vector changes or goes away.
    return found == m_byId.end() ? nullptr : &links[found->second];
}

const Relationship* Relationships::firstOfType(std::string_view type) const
{
    for (const Relationship& link : links) {
        if (link.type == type)
            return &link;
    }
    return nullptr;
}

std::string resolvePartName(const std::string& part, std::string_view target)
{
    // Decoding comes before the split, so an encoded "%2F" separates segments as well.
    std::string path = QByteArray::fromPercentEncoding(QByteArray(target.data(), qsizetype(target.size())))
                           .replace('\\', '/')
                           .toStdString();
    if (path.starts_with('/'))
        path.erase(0, 1);
    else if (const auto slash = part.rfind('/'); slash != std::string::npos)
        path = part.substr(0, slash + 1) + path;

    // "../comments1.xml" from "xl/worksheets/sheet1.xml" is first joined to
    // "xl/worksheets/../comments1.xml"; the ".." then removes "worksheets", which leaves
    // "xl/comments1.xml".
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            // At the root there is nothing to remove, and the ".." is dropped.
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments)
        resolved += (resolved.empty() ? "" : "/") + segment;
    return resolved;
}

} // namespace quorlin
