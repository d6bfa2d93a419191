/*
 * Appends the workbook's shared strings to a vector in file order. The handler passes the elements
 * inside an item to a RichText and takes the finished string when the item ends.
 */
#include "platform/sheet/xlsx/SharedStringsPart.h"

#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/RichText.h"
#include "platform/sheet/xlsx/ZipPackage.h"

namespace quorlin {
namespace {

/// Sixteen times the cells of the largest workbook that the program is meant for.
constexpr std::size_t maxStrings = std::size_t(16) << 20;

class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(std::vector<QString>& strings) : m_strings(strings) {}

    void startElement(std::string_view name, const XmlAttributes&) override
    {
        if (name == "si")
            m_inItem = true;
        else if (m_inItem)
            m_text.startElement(name);
    }
    void endElement(std::string_view name, std::string_view text) override
    {
        if (name == "si") {
            // An item without text adds an empty string, because cells refer to shared strings by
            // position and a skipped item would shift those after it.
            m_strings.push_back(m_text.take());
            checkBound(m_strings.size(), maxStrings, "shared strings");
            m_inItem = false;
        } else if (m_inItem) {
            // The flag keeps elements outside an item from adding text to the next string.
            m_text.endElement(name, text);
        }
    }

private:
    std::vector<QString>& m_strings;
    RichText m_text;
    bool m_inItem = false;
};

} // namespace

void readSharedStringsPart(ZipPackage& package, const std::string& part, std::vector<QString>& strings)
{
    SharedStringsHandler handler(strings);
    package.parse(part, handler);
}

} // namespace quorlin
