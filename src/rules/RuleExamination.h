#pragma once

#include "rules/Rule.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quorlin {

class ExaminationProgress;
struct SharedState;

/// What one examination leaves behind for the rules page, the calculation check and a later look.
struct RuleCollections {
    std::vector<Rule> foundRules;
    std::vector<Rule> combinedRules;
    std::vector<Rule> orderedRules;
    /// One per ordered rule: whether its calculated cell starts switched on.
    std::vector<bool> ruleEnabledFlags;
};

/// The work behind "Examine Report for Rules". The rules page first asks `examinationRefusal`; when it
/// gives a message the page shows it in an error box and examines nothing. Otherwise the page locks
/// itself, stops the autosave and shows the progress tree, calls `examineReport`, and restarts the
/// autosave afterwards.

inline constexpr char kNoWorkbookOpen[] = "You must have a workbook open to examine for report rules";
inline constexpr char kDimensionsMissing[] =
    "Examining the sheet for calculations is not possible, because there are one or more dimensions that "
    "do not exist in the worksheet";

/// The reason an examination cannot start, or empty: no workbook is open, or the active sheet lacks the
/// labels of some dimension. Only the active sheet is tested.
QString examinationRefusal(SharedState& state);

/// Removes every calculated cell of the cube, hand-made ones included, finds the rules of each chosen
/// sheet in turn (activating it), runs the passes, the hierarchic check and the generation, and makes the
/// sheet that was active before the active one again. The progress tree gets its root line
/// "Examining for calculation rules", a line per sheet and per step, and the result: "No rules found", or
/// the number of found rules, " rules found and combined into " and the number of combined rules.
///
/// An unexpected error in one step takes the error path and ends that step only; the examination goes on
/// with the next. Answers whether any rule was found (the cube has then changed).
bool examineReport(SharedState& state, const QStringList& chosenSheets, ExaminationProgress& progress,
                   RuleCollections& rules);

} // namespace quorlin
