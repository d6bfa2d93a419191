#pragma once

#include <QString>

namespace quorlin {

/// The text without its leading and trailing blanks (spaces only, not tabs or line breaks), as labels are
/// trimmed when members are made of them and when report cells are matched against those members.
QString trimBlanks(const QString& text);

} // namespace quorlin
