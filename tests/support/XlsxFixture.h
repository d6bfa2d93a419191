#pragma once

#include "support/ZipFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace quorlin {

inline constexpr const char* mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* relationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* relationshipTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

/// A worksheet part around `body`, and one around the rows of its sheet data.
std::string worksheet(const std::string& body);
std::string sheetData(const std::string& rows);
/// A relationships part with the ids rId1, rId2, ... of these types (the last segment) and targets.
std::string relationships(const std::vector<std::pair<std::string, std::string>>& typesAndTargets);

/// A small workbook: sheets rId1, rId2, ... named in `sheetsXml`, with their worksheets, and the shared
/// strings, styles and theme when given. `extra` adds members or replaces those made here.
struct Book {
    std::string workbookBody = R"(<sheets><sheet name="North" sheetId="1" r:id="rId1"/></sheets>)";
    std::vector<std::string> sheets{sheetData("")};
    std::string sharedStrings;
    std::string styles;
    std::string theme;
    std::vector<ZipMember> extra;

    std::vector<ZipMember> members() const;
};

} // namespace quorlin
