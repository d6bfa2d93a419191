#pragma once

#include <QString>

namespace quorlin {

/// The form in which the cube compares the names of its dimensions, levels, members, calculated cells and
/// stored cubes: without the blanks around it and without regard to letter case (Unicode case folding, so
/// that "STRASSE" and "straße" differ while "Ünïcödé" and "üNÏCÖDÉ" do not). Every index of names is keyed
/// by it.
QString nameKey(QStringView name);

/// Sheet names compare without regard to letter case, as the spreadsheet compares them; blanks count.
QString sheetKey(QStringView sheetName);

} // namespace quorlin
