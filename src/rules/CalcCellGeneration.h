#pragma once

#include "rules/Rule.h"

#include <QString>

#include <vector>

namespace quorlin {

class Cube;
class ExaminationProgress;

/// Adds one calculated cell per rule to the cube, "Adding Rules to Cube": kind 7, pinned to the rule's
/// target members (the first of them its target member), named by their captions joined by ",", with the
/// rule's MDX formula, the enabled flag at the rule's position, and the description: the name, " = " and
/// the formula written with captions. Solve orders are 1, 2, 3 in rule order; a rule whose name a cell of
/// the cube holds already, or whose captions are all empty, adds nothing but still uses up its number; a
/// rule without target adds nothing and uses up none.
/// `enabledFlags` has one flag per rule. Throws Error when the cube refuses a cell; the cells added by then
/// stay.
void aMakeCalcCells(Cube& cube, const std::vector<Rule>& orderedRules, const std::vector<bool>& enabledFlags,
                    ExaminationProgress& progress);

/// One entry of the rules page's rule list.
struct RuleListEntry {
    QString description;
    QString cellName;
    bool enabled = false;
};

/// The rule list as it shows the cube's calculated cells: from the last in the cube's list to the first,
/// so that solve orders 1, 2, 3 read from the top.
std::vector<RuleListEntry> ruleListEntries(const Cube& cube);

} // namespace quorlin
