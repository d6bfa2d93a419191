#include "platform/cube/NameKey.h"

namespace quorlin {
namespace {

/// Most names are plain ASCII, whose case folding is its lower case; the Unicode tables are needed only
/// for the others.
QString caseFolded(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return text.toString().toCaseFolded();
        *out++ = unit >= u'A' && unit <= u'Z' ? QChar(char16_t(unit + (u'a' - u'A'))) : c;
    }
    return folded;
}

} // namespace

QString nameKey(QStringView name)
{
    return caseFolded(name.trimmed());
}

QString sheetKey(QStringView sheetName)
{
    return caseFolded(sheetName);
}

} // namespace quorlin
