#pragma once

#include "rules/Rule.h"

#include <vector>

namespace quorlin {

/// Decides which rules start switched on: a rule is switched off when it is nothing but the sum of the
/// children of one of its target's members, each child once, at the target's other members. That is what
/// the cube computes for a parent member by itself. Such a formula is SUM over references to the child
/// cells, its arguments separated by ",", or the child cells joined by "+". A formula that goes on after
/// the sum, names a child twice, leaves one out, or reads a child at another member of some other
/// dimension stays switched on.
///
/// One flag per rule, in the same order: true for a rule to be switched on.
std::vector<bool> aRemoveHierarchicCalcs(const std::vector<Rule>& orderedRules);

} // namespace quorlin
