/*
 * Loads the package's list of content types into two maps and tells the type of a part from them.
 * Reading fills one map by part name and one by extension; a lookup tries the whole name first and
 * falls back on the extension. Keys and lookups are folded by the same function, which is what
 * makes them meet.
 */
#include "platform/sheet/xlsx/ContentTypes.h"

#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/XmlValues.h"
#include "platform/sheet/xlsx/ZipPackage.h"

namespace quorlin {
namespace {

/// Far more than the parts of any workbook.
constexpr std::size_t maxTypes = 1 << 20;

class ContentTypesHandler : public XmlHandler {
public:
    explicit ContentTypesHandler(ContentTypes& types) : m_types(types) {}

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        checkBound(m_types.overrides.size() + m_types.defaults.size(), maxTypes, "parts");
        const std::string type(attributes.value("ContentType"));
        if (name == "Default") {
            m_types.defaults[foldedPartName(attributes.value("Extension"))] = type;
        } else if (name == "Override") {
            std::string_view part = attributes.value("PartName");
            // Without its slash, "/xl/workbook.xml" gets the key that a lookup of
            // "xl/workbook.xml" uses. A name listed twice keeps the type given last.
            if (part.starts_with('/'))
                part.remove_prefix(1);
            m_types.overrides[foldedPartName(part)] = type;
        }
    }

private:
    ContentTypes& m_types;
};

} // namespace

ContentTypes ContentTypes::read(ZipPackage& package)
{
    ContentTypes types;
    const std::string member = "[Content_Types].xml";
    if (package.find(member)) {
        ContentTypesHandler handler(types);
        package.parse(member, handler);
    }
    return types;
}

std::string ContentTypes::typeOf(const std::string& part) const
{
    const std::string lower = foldedPartName(part);
    if (const auto found = overrides.find(lower); found != overrides.end())
        return found->second;
    const auto dot = lower.rfind('.');
    // The dot has to be in the last segment: "xl/a.b/c" has a slash after its dot and therefore no
    // extension.
    if (dot == std::string::npos || lower.find('/', dot) != std::string::npos)
        return {};
    if (const auto found = defaults.find(lower.substr(dot + 1)); found != defaults.end())
        return found->second;
    return {};
}

} // namespace quorlin
