#include "platform/cube/NameKey.h"

namespace quorlin {

QString nameKey(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

QString sheetKey(QStringView sheetName)
{
    return sheetName.toString().toCaseFolded();
}

} // namespace quorlin
