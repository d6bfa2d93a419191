/*
 * Checks names character by character against one fixed list, built at its first use and shared
 * from then on, while member text passes through untouched.
 */
#include "foundation/IllegalCharacters.h"

namespace quorlin {

const QString& illegalCharacters()
{
    static const QString characters = QStringLiteral(u".,;`':/\\*\u00A6?&%$!-+=()[]{}\"");
    return characters;
}

QString usesIllegals(const QString& inString)
{
    QString found;
    for (const QChar character : inString) {
        if (illegalCharacters().contains(character))
            found += character;
    }
    return found;
}

QString removeIllegalChars(const QString& inString)
{
    return inString;
}

} // namespace quorlin
