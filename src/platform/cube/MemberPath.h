#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorlin {

/// Paths name a member as MDX does: "[Dimension].[Member]", or "[Member]" inside its dimension. Inside the
/// brackets a "]" is written "]]", so that any character can occur in a name.

/// "[" name "]", every "]" of the name doubled: "a]b" gives "[a]]b]".
QString bracketed(QStringView name);

/// The names of a path of bracketed names joined by ".", unescaped: "[Periods].[Q1]" gives {"Periods",
/// "Q1"}. Blanks around the path and around the dots are allowed. Nothing for any other text.
std::optional<QStringList> splitPath(QStringView path);

/// The ways to read a path whose names were joined without escaping, "[" dimension "].[" member "]" as a
/// caller may build it from bare names: the whole text between the outer brackets as one name, then a
/// dimension and a member split at each "].[". Empty for a text that is not in brackets.
std::vector<QStringList> unescapedReadings(QStringView path);

/// Takes a path back to what it names. `resolve` is given the names of one reading at a time and answers
/// null when they name nothing. The escaped reading comes first, then the unescaped ones.
template <typename Resolve>
auto resolvePath(QStringView path, Resolve resolve) -> decltype(resolve(QStringList()))
{
    if (const auto names = splitPath(path))
        if (auto* found = resolve(*names))
            return found;
    for (const QStringList& names : unescapedReadings(path))
        if (auto* found = resolve(names))
            return found;
    return nullptr;
}

} // namespace quorlin
