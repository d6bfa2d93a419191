#pragma once

#include "platform/olap/LocalCube.h"

namespace quorlin {

class Cube;

/// The local cube of a definition, before any figure is loaded: its dimensions in the cube's order, every
/// hierarchy with its levels and members (member names as the definition has them, so that formulas and
/// the fact table find them), and every calculated cell with its formula, pins, solve order and enabled
/// flag, in the cube's list order. The builder calls it first in every mode, since it is also the check
/// of the cube's structure.
///
/// Throws Error, in words an analyst can act on, for a cube without a measures dimension, with two
/// measures or two time dimensions, with more dimensions than a cube holds, or with a dimension that has
/// no members.
LocalCube localCubeFromDefinition(const Cube& cube);

} // namespace quorlin
