/*
 * Collects a workbook's sheets, defined names and date system straight into WorkbookData while the
 * part is parsed. Indexes that name sheets are held back in the handler and checked after parsing,
 * when the number of sheets is known. The relationship ids go back to the caller in a list that
 * runs parallel to the sheets.
 */
#include "platform/sheet/xlsx/WorkbookPart.h"

#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/XmlValues.h"
#include "platform/sheet/xlsx/ZipPackage.h"

namespace quorlin {
namespace {

/// Far more sheets and names than any workbook has.
constexpr std::size_t maxEntries = 1 << 20;

// A state other than the two hidden ones, or none at all, counts as visible.
SheetVisibility visibilityOf(std::string_view state)
{
    if (state == "hidden")
        return SheetVisibility::Hidden;
    if (state == "veryHidden")
        return SheetVisibility::VeryHidden;
    return SheetVisibility::Visible;
}

class WorkbookHandler : public XmlHandler {
public:
    explicit WorkbookHandler(WorkbookData& workbook) : m_workbook(workbook) {}

    std::vector<std::string> relationships;
    std::int64_t activeTab = 0;
    // Runs parallel to the workbook's names, with -1 for a name that belongs to the whole
    // workbook.
    std::vector<std::int64_t> nameSheets;

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name == "workbookPr") {
            m_workbook.date1904 = xmlBoolean(attributes.value("date1904"), false);
        } else if (name == "workbookView" && !m_viewRead) {
            // Only the first view counts; a workbook may have several, each with an active tab of
            // its own.
            activeTab = xmlInteger(attributes.value("activeTab")).value_or(0);
            m_viewRead = true;
        } else if (name == "sheet") {
            SheetData& sheet = m_workbook.sheets.emplace_back();
            checkBound(m_workbook.sheets.size(), maxEntries, "sheets");
            sheet.name = xmlString(attributes.value("name"));
            sheet.visibility = visibilityOf(attributes.value("state"));
            relationships.emplace_back(attributes.value("id"));
        } else if (name == "definedName") {
            DefinedName& defined = m_workbook.names.emplace_back();
            checkBound(m_workbook.names.size(), maxEntries, "names");
            defined.name = xmlString(attributes.value("name"));
            defined.hidden = xmlBoolean(attributes.value("hidden"), false);
            nameSheets.push_back(xmlInteger(attributes.value("localSheetId")).value_or(-1));
        }
    }

    void endElement(std::string_view name, std::string_view text) override
    {
        // The formula is the element's text, which is complete only at the end tag. Names do not
        // nest, so it belongs to the last one added.
        if (name == "definedName" && !m_workbook.names.empty())
            m_workbook.names.back().formula = xmlString(text);
    }

private:
    WorkbookData& m_workbook;
    bool m_viewRead = false;
};

void checkSheetIndex(std::int64_t index, std::size_t sheets, const QString& what)
{
    // The message counts sheets from 1: index 3 in a workbook of 3 is reported as sheet 4.
    if (index < 0 || std::size_t(index) >= sheets) {
        refuseAsDamaged(QStringLiteral("%1 names sheet %2, and the workbook has only %3")
                            .arg(what)
                            .arg(index + 1)
                            .arg(sheets));
    }
}

} // namespace

std::vector<std::string> readWorkbookPart(ZipPackage& package, const std::string& part,
                                          WorkbookData& workbook)
{
    // The workbook must arrive without sheets and names, as the handler's lists start empty and
    // are matched to them by position.
    WorkbookHandler handler(workbook);
    package.parse(part, handler);
    const std::size_t sheets = workbook.sheets.size();
    if (sheets == 0)
        refuseAsDamaged(QStringLiteral("its workbook holds no sheets"));
    // Checked before the narrowing to int, which a larger value would not survive.
    checkSheetIndex(handler.activeTab, sheets, QStringLiteral("its active tab"));
    workbook.activeSheet = int(handler.activeTab);
    for (std::size_t i = 0; i < workbook.names.size(); ++i) {
        const std::int64_t sheet = handler.nameSheets[i];
        if (sheet != -1)
            checkSheetIndex(sheet, sheets, QStringLiteral("the name “%1”").arg(workbook.names[i].name));
        workbook.names[i].sheet = int(sheet);
    }
    return handler.relationships;
}

} // namespace quorlin
