/*
 * Gives the format code that belongs to a numeric id, for cells that name their format by number
 * only. The id is the index into a table of fifty entries, so the position of an entry is its
 * meaning and a gap has to stay as a null entry. An id without a code gives a null string.
 */
#include "platform/sheet/NumberFormat.h"

#include <array>

namespace quorlin {
namespace {

/// The codes that a workbook may refer to by number alone, as en-US has them; the gaps belong to other
/// locales.
constexpr std::array<const char16_t*, 50> builtInCodes = {
    u"General",
    u"0",
    u"0.00",
    u"#,##0",
    u"#,##0.00",
    u"\"$\"#,##0_);\\(\"$\"#,##0\\)",
    u"\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)",
    u"\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)",
    u"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)",
    u"0%",
    u"0.00%",
    u"0.00E+00",
    u"# ?/?",
    u"# ?\?/?\?",
    u"m/d/yyyy",
    u"d-mmm-yy",
    u"d-mmm",
    u"mmm-yy",
    u"h:mm AM/PM",
    u"h:mm:ss AM/PM",
    u"h:mm",
    u"h:mm:ss",
    u"m/d/yyyy h:mm",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    u"#,##0_);\\(#,##0\\)",
    u"#,##0_);[Red]\\(#,##0\\)",
    u"#,##0.00_);\\(#,##0.00\\)",
    u"#,##0.00_);[Red]\\(#,##0.00\\)",
    u"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)",
    u"_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)",
    u"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)",
    u"_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)",
    u"mm:ss",
    u"[h]:mm:ss",
    u"mmss.0",
    u"##0.0E+0",
    u"@",
};

} // namespace

QString NumberFormat::builtInCode(int id)
{
    // The range tests come before the indexing, since a negative id cast to std::size_t would land
    // far outside the table. Ids 23 to 36 pass them and stop at their null entries.
    if (id < 0 || id >= int(builtInCodes.size()) || !builtInCodes[std::size_t(id)])
        return {};
    return QString::fromUtf16(builtInCodes[std::size_t(id)]);
}

} // namespace quorlin
