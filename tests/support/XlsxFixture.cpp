/*
 * Puts together the XML parts of a small workbook in memory, as name and content pairs ready to be
 * zipped. The free functions wrap fragments into whole parts, and Book::members() joins them with
 * the relationships that tie the parts to the workbook, then applies the extra members last.
 */
#include "support/XlsxFixture.h"

#include <unordered_map>

namespace quorlin {

std::string worksheet(const std::string& body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + mainNamespace +
           "\" xmlns:r=\"" + relationshipNamespace + "\">" + body + "</worksheet>";
}

std::string sheetData(const std::string& rows)
{
    return worksheet("<sheetData>" + rows + "</sheetData>");
}

std::string relationships(const std::vector<std::pair<std::string, std::string>>& typesAndTargets)
{
    std::string xml =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Ids count from 1 in the order of the list, so the caller's order decides which rId a part
    // gets.
    for (std::size_t i = 0; i < typesAndTargets.size(); ++i) {
        xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + relationshipTypes +
               typesAndTargets[i].first + "\" Target=\"" + typesAndTargets[i].second + "\"/>";
    }
    return xml + "</Relationships>";
}

std::vector<ZipMember> Book::members() const
{
    // The sheets are linked first, so that sheet n gets the rId n that the workbook body refers
    // to. With one sheet, shared strings and styles follow as rId2 and rId3.
    std::vector<std::pair<std::string, std::string>> links;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        links.emplace_back("worksheet", "worksheets/sheet" + std::to_string(i + 1) + ".xml");
    std::vector<ZipMember> members{
        {"[Content_Types].xml",
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/xl/workbook.xml" )"
         R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>)"},
        {"_rels/.rels", relationships({{"officeDocument", "xl/workbook.xml"}})},
        {"xl/workbook.xml", std::string("<workbook xmlns=\"") + mainNamespace + "\" xmlns:r=\"" +
                                relationshipNamespace + "\">" + workbookBody + "</workbook>"}};
    for (std::size_t i = 0; i < sheets.size(); ++i)
        members.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sheets[i]);
    // An empty part gets neither a member nor a link. The name is relative to xl/, which is also
    // where the workbook's link targets start.
    const auto addPart = [&](const std::string& content, const char* type, const char* name) {
        if (content.empty())
            return;
        links.emplace_back(type, name);
        members.emplace_back(std::string("xl/") + name, content);
    };
    addPart(sharedStrings.empty()
                ? ""
                : std::string("<sst xmlns=\"") + mainNamespace + "\">" + sharedStrings + "</sst>",
            "sharedStrings", "sharedStrings.xml");
    addPart(styles.empty()
                ? ""
                : std::string("<styleSheet xmlns=\"") + mainNamespace + "\">" + styles + "</styleSheet>",
            "styles", "styles.xml");
    // Unlike the strings and styles, the theme gets no wrapper and must be given as a whole part.
    addPart(theme, "theme", "theme/theme1.xml");
    // This has to follow the addPart calls, as the list of links is complete only now.
    members.emplace_back("xl/_rels/workbook.xml.rels", relationships(links));
    // By name, so that a book of many extra members is put together in linear time.
    std::unordered_map<std::string, std::size_t> positions;
    for (std::size_t i = 0; i < members.size(); ++i)
        positions.emplace(members[i].first, i);
    for (const ZipMember& member : extra) {
        // The position offered is the one a new member will take: a book of five members gives the
        // first new name position 5. A name already present keeps its old position and only its
        // member is replaced, so the last of several extras with one name wins.
        const auto [at, added] = positions.emplace(member.first, members.size());
        if (added)
            members.push_back(member);
        else
            members[at->second] = member;
    }
    return members;
}

} // namespace quorlin
