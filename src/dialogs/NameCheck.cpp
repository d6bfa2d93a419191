/*
 * Decides what becomes of a typed name, without any window. checkName sends cube names to
 * cubeNameProblem and the other kinds to checkMemberHolderName, and both answers come back as one
 * NameCheck.
 */
#include "dialogs/NameCheck.h"

#include "foundation/IllegalCharacters.h"

namespace quorlin {

namespace {

constexpr int longestCubeName = 24;

// Works on its own copy and replaces one character by one, so the length stays the same.
QString withUnderscores(QString text)
{
    for (QChar& c : text) {
        if (illegalCharacters().contains(c))
            c = u'_';
    }
    return text;
}

NameCheck checkMemberHolderName(NameKind kind, const QString& text)
{
    // The default NameCheck means Ignore. Blanks are trimmed for this test only; an accepted name
    // keeps them.
    if (text.trimmed().isEmpty())
        return {};
    const QString illegals = usesIllegals(text);
    if (illegals.isEmpty())
        return {NameCheck::Outcome::Accept, text, std::nullopt, {}};
    // A level name is refused, while a dimension name is mended: if "/" is illegal, "Net/Gross" is
    // accepted as "Net_Gross" along with a message.
    if (kind == NameKind::Level) {
        return {NameCheck::Outcome::Refuse,
                {},
                text + " is not a valid name. It contains illegal characters (" + illegals + ")",
                {}};
    }
    return {NameCheck::Outcome::Accept, withUnderscores(text),
            text + " is not a valid name. Illegal characters will be replaced by an underscore (_)", "Error"};
}

} // namespace

NameCheck checkName(NameKind kind, const QString& text)
{
    if (kind != NameKind::Cube)
        return checkMemberHolderName(kind, text);
    if (std::optional<QString> problem = cubeNameProblem(text))
        return {NameCheck::Outcome::Refuse, {}, *problem, "Error"};
    return {NameCheck::Outcome::Accept, text, std::nullopt, {}};
}

std::optional<QString> cubeNameProblem(const QString& aName)
{
    // A name of 24 UTF-16 units passes and one of 25 is refused.
    if (aName.size() > longestCubeName)
        return "The cube name must be shorter that 24 characters.";
    if (!usesIllegals(aName).isEmpty())
        return "The cube name must not contain any of the following characters\r\n" + illegalCharacters();
    if (aName.compare("UNTITLED", Qt::CaseInsensitive) == 0)
        return "Please give this cube a meaningful name";
    return std::nullopt;
}

} // namespace quorlin
