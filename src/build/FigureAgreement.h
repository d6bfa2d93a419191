#pragma once

#include <QString>

namespace quorlin {

/// Whether a report figure and the cube's value for its cell agree, as the validation decides for each
/// compared cell.
///
/// They agree when they differ by no more than 1e-12 of the largest of |a|, |b| and 1, which absorbs the
/// rounding noise that sums and ratios leave in the last digits. Otherwise both are rounded to the smaller
/// number of decimals that either shows (see `shownDecimals`), halves to the even neighbour, and agree when
/// the rounded numbers are equal: a report that shows 12.5 agrees with a cube that holds 12.456.
bool figuresAgree(double reportValue, double cubeValue);

/// The characters after the last "." of the number's shortest general text (at most 15 significant
/// digits); 0 without a ".". So 12.456 has 3, 10 has 0, and 1.5e-20 has 5, the length of "5e-20".
int shownDecimals(double value);

/// The number rounded to `decimals` places, a half going to the even neighbour (2.5 to 2, 3.5 to 4).
double roundHalfEven(double value, int decimals);

} // namespace quorlin
