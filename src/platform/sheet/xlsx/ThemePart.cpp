/*
 * Reads the twelve colours of a theme's first colour scheme into a list with a fixed slot for
 * each. An element named after a slot selects it, and the colour element inside then fills it.
 * Slots that get no valid colour stay black, and the list has twelve entries whatever the part
 * holds.
 */
#include "platform/sheet/xlsx/ThemePart.h"

#include "platform/sheet/xlsx/ZipPackage.h"

#include <array>
#include <charconv>

namespace quorlin {
namespace {

constexpr std::array<std::string_view, 12> schemeNames{"dk1",     "lt1",     "dk2",     "lt2",
                                                       "accent1", "accent2", "accent3", "accent4",
                                                       "accent5", "accent6", "hlink",   "folHlink"};

class ThemeHandler : public XmlHandler {
public:
    std::vector<QRgb> colors = std::vector<QRgb>(schemeNames.size(), qRgb(0, 0, 0));

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name == "clrScheme") {
            // The theme's own scheme comes first; others that follow are alternatives.
            m_inScheme = !m_schemeRead;
            m_schemeRead = true;
        } else if (m_inScheme) {
            // A name that matches no slot leaves m_slot alone, so the colour element nested in a
            // slot still finds it.
            for (std::size_t i = 0; i < schemeNames.size(); ++i) {
                if (name == schemeNames[i])
                    m_slot = int(i);
            }
            if (name == "srgbClr")
                store(attributes.value("val"));
            else if (name == "sysClr")
                store(attributes.value("lastClr"));
        }
    }
    void endElement(std::string_view name, std::string_view) override
    {
        if (name == "clrScheme")
            m_inScheme = false;
    }

private:
    void store(std::string_view hex)
    {
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // Only six hex digits read to the end count: 1F497D gives red 31, green 73 and blue 125,
        // while other text leaves the colour as it was.
        if (m_slot >= 0 && error == std::errc() && end == hex.data() + hex.size() && hex.size() == 6)
            colors[std::size_t(m_slot)] =
                qRgb(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF));
        // The slot is spent even on a bad value, so further colours before the next slot name are
        // dropped.
        m_slot = -1;
    }

    bool m_inScheme = false;
    bool m_schemeRead = false;
    int m_slot = -1;
};

} // namespace

std::vector<QRgb> readThemeColors(ZipPackage& package, const std::string& part)
{
    ThemeHandler handler;
    package.parse(part, handler);
    return handler.colors;
}

} // namespace quorlin
