/*
 * Parses a workbook's style sheet and turns each cell format into a self-contained CellStyle. The
 * handler first gathers fonts, fills, number format codes, formats and indexed colours as raw
 * lists. Only when parsing is over are the formats' indexes and colours resolved, since the
 * palette can follow the fonts and fills that point into it. The element that opens a list decides
 * how the elements inside it are read. Number format codes are merged into the workbook's own
 * table, so formats with the same code share an index.
 */
#include "platform/sheet/xlsx/StylesPart.h"

#include "platform/sheet/NumberFormat.h"
#include "platform/sheet/xlsx/ColorReference.h"
#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/XmlValues.h"
#include "platform/sheet/xlsx/ZipPackage.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace quorlin {
namespace {

/// Spreadsheet programs allow some 64,000 cell formats.
constexpr std::size_t maxEntries = 1 << 20;

// The defaults hold for a font that leaves out the child element in question. The colour stays a
// reference until the palette is known.
struct Font {
    bool bold = false;
    bool italic = false;
    double size = 11;
    ColorReference color;
};

// Raw indexes as the file gives them, with font and fill unchecked until checkIndex sees them.
// numberFormat is an id to look up, not a position in a list.
struct Format {
    std::int64_t numberFormat = 0;
    std::int64_t font = 0;
    std::int64_t fill = 0;
    HorizontalAlignment alignment = HorizontalAlignment::General;
    int indent = 0;
    bool wrap = false;
};

// An unknown or absent name gives General, so an alignment element that sets only an indent or
// wrapping leaves the horizontal alignment at its default.
HorizontalAlignment alignmentOf(std::string_view name)
{
    static const std::map<std::string_view, HorizontalAlignment> alignments{
        {"left", HorizontalAlignment::Left},
        {"center", HorizontalAlignment::Center},
        {"right", HorizontalAlignment::Right},
        {"fill", HorizontalAlignment::Fill},
        {"justify", HorizontalAlignment::Justify},
        {"centerContinuous", HorizontalAlignment::CenterAcrossSelection},
        {"distributed", HorizontalAlignment::Distributed}};
    const auto found = alignments.find(name);
    return found == alignments.end() ? HorizontalAlignment::General : found->second;
}

/// The style sheet as it stands in the file: fonts, fills and formats by index, and the palette that
/// their colours point into.
class StylesHandler : public XmlHandler {
public:
    // Keyed by the file's own id, because ids may have gaps; a repeated id keeps its last code.
    std::map<std::int64_t, QString> numberFormatCodes;
    std::vector<Font> fonts;
    /// A solid fill's colour; None for any other fill.
    std::vector<ColorReference> fills;
    std::vector<Format> formats;
    std::vector<QRgb> indexedColors;

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        // A list's own tag only switches the section, which then decides how the elements inside
        // the list are read.
        if (const Section section = sectionOf(name); section != Section::None) {
            m_section = section;
            return;
        }
        // Checked before the element is handled, so the lists measured here are held to the bound
        // while they grow, not after the whole part is in memory.
        checkBound(std::max({fonts.size(), fills.size(), formats.size(), numberFormatCodes.size()}),
                   maxEntries, "cell formats");
        switch (m_section) {
        case Section::NumberFormats:
            if (name == "numFmt")
                readNumberFormat(attributes);
            break;
        case Section::Fonts:
            readFont(name, attributes);
            break;
        case Section::Fills:
            readFill(name, attributes);
            break;
        case Section::Formats:
            readFormat(name, attributes);
            break;
        case Section::IndexedColors:
            // A palette entry has to carry a colour of its own, as it is resolved against an empty
            // palette. One that yields none becomes black, which keeps later entries at their
            // index.
            if (name == "rgbColor")
                indexedColors.push_back(ColorReference::from(attributes).resolve({}).value_or(qRgb(0, 0, 0)));
            break;
        case Section::None:
        case Section::Other:
            break;
        }
    }
    void endElement(std::string_view name, std::string_view) override
    {
        if (sectionOf(name) != Section::None)
            m_section = Section::None;
    }

private:
    void readNumberFormat(const XmlAttributes& attributes)
    {
        // An entry without a readable id is dropped, as no format could name it.
        if (const auto id = xmlInteger(attributes.value("numFmtId")))
            numberFormatCodes[*id] = xmlString(attributes.value("formatCode"));
    }
    void readFont(std::string_view name, const XmlAttributes& attributes)
    {
        // A font element opens a new entry, and the child elements that follow fill in the last
        // one. A b or i without val means true. The size is kept between 1 and 409, so 500 becomes
        // 409, and an unreadable one counts as 11.
        if (name == "font")
            fonts.emplace_back();
        else if (fonts.empty())
            return;
        else if (name == "b")
            fonts.back().bold = xmlBoolean(attributes.value("val"), true);
        else if (name == "i")
            fonts.back().italic = xmlBoolean(attributes.value("val"), true);
        else if (name == "color")
            fonts.back().color = ColorReference::from(attributes);
        else if (name == "sz")
            fonts.back().size = std::clamp(xmlDouble(attributes.value("val")).value_or(11.0), 1.0, 409.0);
    }
    void readFill(std::string_view name, const XmlAttributes& attributes)
    {
        // m_solid carries the pattern type from patternFill to the fgColor inside it. It is reset
        // at each fill so that a fill without a patternFill cannot inherit the type of the one
        // before.
        if (name == "fill") {
            fills.emplace_back();
            m_solid = false;
        } else if (name == "patternFill") {
            m_solid = attributes.value("patternType") == "solid";
        } else if (name == "fgColor" && m_solid && !fills.empty()) {
            fills.back() = ColorReference::from(attributes);
        }
    }
    void readFormat(std::string_view name, const XmlAttributes& attributes)
    {
        if (name == "xf") {
            // The reference is good only until the next emplace_back, so alignment, which arrives
            // in a later call, finds its format through back() again.
            Format& format = formats.emplace_back();
            format.numberFormat = xmlInteger(attributes.value("numFmtId")).value_or(0);
            format.font = xmlInteger(attributes.value("fontId")).value_or(0);
            format.fill = xmlInteger(attributes.value("fillId")).value_or(0);
        } else if (name == "alignment" && !formats.empty()) {
            Format& format = formats.back();
            format.alignment = alignmentOf(attributes.value("horizontal"));
            // Clamped as a 64-bit number before the cast, so an indent of 300 becomes 250 and a
            // huge one cannot overflow int.
            format.indent =
                int(std::clamp<std::int64_t>(xmlInteger(attributes.value("indent")).value_or(0), 0, 250));
            format.wrap = xmlBoolean(attributes.value("wrapText"), false);
        }
    }

    /// The lists of the style sheet; Other for those whose fonts and fills are not the cells'.
    enum class Section { None, NumberFormats, Fonts, Fills, Formats, IndexedColors, Other };

    // Differential formats and cell style formats contain font, fill and xf elements too. Mapping
    // their lists to Other keeps those out of the cells' lists, whose indexes they would shift.
    static Section sectionOf(std::string_view name)
    {
        static const std::map<std::string_view, Section> sections{{"numFmts", Section::NumberFormats},
                                                                  {"fonts", Section::Fonts},
                                                                  {"fills", Section::Fills},
                                                                  {"cellXfs", Section::Formats},
                                                                  {"indexedColors", Section::IndexedColors},
                                                                  {"cellStyleXfs", Section::Other},
                                                                  {"dxfs", Section::Other},
                                                                  {"extLst", Section::Other}};
        const auto found = sections.find(name);
        return found == sections.end() ? Section::None : found->second;
    }

    Section m_section = Section::None;
    bool m_solid = false;
};

/// The index into WorkbookData::numberFormats of each code, adding those not yet there.
class NumberFormatTable {
public:
    explicit NumberFormatTable(std::vector<QString>& codes) : m_codes(codes)
    {
        // Codes already in the workbook keep their indexes. Of a code listed twice, the later
        // index is the one handed out, since insert overwrites.
        for (std::size_t i = 0; i < codes.size(); ++i)
            m_indexes.insert(codes[i], std::uint32_t(i));
    }
    std::uint32_t indexOf(const QString& code)
    {
        // With General and 0.00 at 0 and 1, asking for 0.00 returns 1, and asking for a new code
        // appends it as 2.
        const auto found = m_indexes.constFind(code);
        if (found != m_indexes.constEnd())
            return *found;
        m_codes.push_back(code);
        return m_indexes[code] = std::uint32_t(m_codes.size() - 1);
    }

private:
    // Refers to the caller's table, which must outlive this object and not be changed elsewhere
    // meanwhile, or m_indexes goes stale.
    std::vector<QString>& m_codes;
    QHash<QString, std::uint32_t> m_indexes;
};

/// Index 0 stands for the default even where the file lists no fonts or fills at all.
void checkIndex(std::int64_t index, std::size_t count, std::size_t format, const char* what)
{
    // The sign is tested first, as a negative index would turn into a huge unsigned one. With 3
    // fonts, 0 to 2 pass and 3 is refused; with none, 0 passes and 1 is refused.
    if (index < 0 || (index > 0 && std::size_t(index) >= count)) {
        refuseAsDamaged(QStringLiteral("cell format %1 names %2 %3, and the file has only %4")
                            .arg(format)
                            .arg(QString::fromLatin1(what))
                            .arg(index)
                            .arg(count));
    }
}

CellStyle styleOf(const Format& format, const StylesHandler& sheet, const ColorPalette& palette,
                  NumberFormatTable& numberFormats)
{
    CellStyle style;
    // The file's own codes take precedence over the built-in ones, even for an id that has both.
    // Where neither gives any text, General is used.
    const auto custom = sheet.numberFormatCodes.find(format.numberFormat);
    QString code = custom != sheet.numberFormatCodes.end()
                       ? custom->second
                       : NumberFormat::builtInCode(int(format.numberFormat));
    style.numberFormat = numberFormats.indexOf(code.isEmpty() ? QStringLiteral("General") : code);
    // After checkIndex this fails only for index 0 into an empty list, and the style then keeps
    // CellStyle's own defaults.
    if (std::size_t(format.font) < sheet.fonts.size()) {
        const Font& font = sheet.fonts[std::size_t(format.font)];
        style.bold = font.bold;
        style.italic = font.italic;
        style.fontSize = font.size;
        style.fontColor = font.color.resolve(palette);
    }
    if (std::size_t(format.fill) < sheet.fills.size())
        style.fill = sheet.fills[std::size_t(format.fill)].resolve(palette);
    style.alignment = format.alignment;
    style.indent = format.indent;
    style.wrap = format.wrap;
    return style;
}

} // namespace

void readStylesPart(ZipPackage& package, const std::string& part, const std::vector<QRgb>& themeColors,
                    WorkbookData& workbook)
{
    StylesHandler sheet;
    package.parse(part, sheet);
    // Without formats the workbook's styles stay as they were, not even cleared.
    if (sheet.formats.empty())
        return;

    const ColorPalette palette{sheet.indexedColors, themeColors};
    NumberFormatTable numberFormats(workbook.numberFormats);
    // Cleared so that the style pushed for format i lands at position i, the number by which cells
    // name it.
    workbook.styles.clear();
    workbook.styles.reserve(sheet.formats.size());
    for (std::size_t i = 0; i < sheet.formats.size(); ++i) {
        // Both checks come before styleOf, which would silently pass over an index beyond its
        // list.
        checkIndex(sheet.formats[i].font, sheet.fonts.size(), i, "font");
        checkIndex(sheet.formats[i].fill, sheet.fills.size(), i, "fill");
        workbook.styles.push_back(styleOf(sheet.formats[i], sheet, palette, numberFormats));
    }
}

} // namespace quorlin
