#pragma once

#include <QString>

namespace quorlin {

class Cube;

/// Whether a calculated cell's formula would build: it is compiled against the cube as the builder would
/// build it now, so that every function must be known and every member and dimension it names found.
/// Answers what is wrong, in words for the user, naming the place in the formula; empty when it compiles.
/// A cube that cannot be built at all (a dimension without members, no measures) answers why.
QString formulaCheck(const Cube& cube, const QString& formula);

} // namespace quorlin
