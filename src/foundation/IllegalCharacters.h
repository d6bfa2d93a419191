#pragma once

#include <QString>

namespace quorlin {

/// The characters that names of dimensions, levels and cubes must not hold, and the name cleaning of member
/// names taken from worksheet cells. Called when the user names something and when members are captured;
/// both are pure and do not fail.

/// The 25 illegal characters, in the order in which name checks list them. The broken bar "¦" is one; the
/// vertical line "|" and the blank are not.
const QString& illegalCharacters();

/// The characters of `inString` that are illegal, in their order there, repeats kept; empty when none is.
QString usesIllegals(const QString& inString);

/// A member name from a cell's text: unchanged. Members keep every character, the illegal ones included,
/// because the coordinate lookup finds a member by the trimmed text of its label cell.
QString removeIllegalChars(const QString& inString);

} // namespace quorlin
