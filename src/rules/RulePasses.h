#pragma once

#include "rules/Rule.h"

#include <vector>

namespace quorlin {

class Cube;
class ExaminationProgress;
struct SharedState;

/// The passes that turn the found rules into as few rules as say the same: pass 1 leaves out of the
/// referenced cells what they share with their target, pass 2 merges rules that compute alike for every
/// member of a dimension, pass 3 and the ordering hand the rules on in the order pass 2 left. Each adds
/// its own progress line and, with the debug switch on, writes its diagnostic file in the folder of the
/// application file. A file that cannot be written throws Error, which ends that pass.

/// Pass 1, "Optimizing Rules (Pass 1/3)": one reduced rule per found rule, in the same order, with the
/// same target. A dimension is left out of every referenced cell of a rule when each of them has the
/// target's own member there, so that the formula reads the cells around whichever cell it computes; a
/// dimension in which one referenced cell differs from the target stays in all of them, so that a formula
/// that looks back a period still does. A rule whose only reference is a single cell keeps that cell
/// whole. Writes "step2.txt".
std::vector<Rule> aEliminateMembers(const SharedState& state, const std::vector<Rule>& foundRules,
                                    ExaminationProgress& progress);

/// Pass 2, "Optimizing Rules (Pass 2/3)": rules whose formulas read alike form a group. A dimension is
/// left out of the group's targets when, for each combination of the targets' other members, the group
/// holds a rule for every member of that dimension; the rule then stands for the whole dimension. Targets
/// that become equal collapse into the first. Groups are formed by key, in one walk, from the last
/// reduced rule towards the first, each group's rules in that order too; the result keeps that order.
/// Takes the reduced rules and leaves `reducedRules` empty. Writes "step3.txt": per group "Combining",
/// its rules, "Into", the combined rules and an empty line. `foundCount` sizes the progress steps.
std::vector<Rule> aEliminateRules(const SharedState& state, std::vector<Rule>& reducedRules,
                                  std::size_t foundCount, ExaminationProgress& progress);

/// Passes 1 and 2 as the examination runs them: the same progress lines, diagnostic files and combined
/// rules as `aEliminateMembers` followed by `aEliminateRules`, without a reduced copy of every found rule
/// (the found rules stay, and their copies would double the examination's memory). Pass 1 settles only
/// which group each rule joins: the found rules' indexes, each group's and the groups in the order in
/// which pass 2 takes them. Pass 2 reduces a rule again where it writes or hands it on.
using RuleGroups = std::vector<std::vector<std::size_t>>;
RuleGroups groupReducedRules(const SharedState& state, const std::vector<Rule>& foundRules,
                             ExaminationProgress& progress);
std::vector<Rule> combineReducedGroups(const SharedState& state, const std::vector<Rule>& foundRules,
                                       const RuleGroups& groups, ExaminationProgress& progress);

/// Pass 3, "Optimizing Rules (Pass 3/3)": the combined rules themselves, unchanged. With the debug switch
/// on it writes "step4.txt" with each rule's cells cut down to the dimensions that its target names.
std::vector<Rule> aCleanRules(const SharedState& state, const std::vector<Rule>& combinedRules,
                              ExaminationProgress& progress);

/// The ordering, "Ordering Rules": the rules in the order they came, which is the order of their solve
/// orders. Writes "orderRules.txt" with three lines per rule i of n: "Examining " and its text; ten blanks,
/// i, a backslash and n, as in "          3\12"; ten blanks and "Depth = 0".
void aOrderRules(const SharedState& state, const std::vector<Rule>& orderedRules,
                 ExaminationProgress& progress);

} // namespace quorlin
