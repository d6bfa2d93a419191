/*
 * Runs the whole examination of a report: it clears the cube's calculated cells, gathers rules
 * from the chosen sheets, then reduces, combines, cleans and orders them, flags the hierarchic
 * ones and makes calculated cells of the result. The stages hand their results on through the rule
 * collections, so their order is fixed. Each stage runs as a step of its own, and the next one
 * works with whatever the last one left.
 */
#include "rules/RuleExamination.h"

#include "build/ReportOrientation.h"
#include "foundation/ErrorPath.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "rules/CalcCellGeneration.h"
#include "rules/ExaminationProgress.h"
#include "rules/HierarchicCheck.h"
#include "rules/RuleFinding.h"
#include "rules/RulePasses.h"

#include <QPointer>

namespace quorlin {
namespace {

/// Runs one step of the examination on the control's error path, which ends the step alone.
template <typename Body>
void step(SharedState& state, Body&& body, std::source_location where = std::source_location::current())
{
    // Without an error context nothing is caught here: what the body throws reaches the caller.
    if (!state.errors)
        return body();
    ErrorPath(*state.errors, QStringLiteral("HVVantricCtrl")).run(body, where);
}

void clearCalcCells(SharedState& state, RuleCollections& rules)
{
    state.theCube->removeAllCalculatedCells();
    rules.foundRules.clear();
}

} // namespace

QString examinationRefusal(SharedState& state)
{
    Worksheet* active = state.excelApp ? state.excelApp->activeSheet() : nullptr;
    if (!active)
        return QString::fromUtf8(kNoWorkbookOpen);
    bool located = false;
    // A lookup that fails on the error path leaves `located` false, so it is reported like missing
    // dimensions.
    step(state, [&] { located = getDimLocations(state, active->name()); });
    return located ? QString() : QString::fromUtf8(kDimensionsMissing);
}

bool examineReport(SharedState& state, const QStringList& chosenSheets, ExaminationProgress& progress,
                   RuleCollections& rules)
{
    Workbook* book = state.excelApp ? state.excelApp->activeWorkbook() : nullptr;
    // Guarded, because the sheet may be deleted while events run; the pointer is then null and
    // nothing is reactivated.
    const QPointer<Worksheet> wasActive = book ? book->activeSheet() : nullptr;
    progress.begin(QStringLiteral("Examining for calculation rules"));
    progress.letEventsRun();

    rules = RuleCollections{};
    step(state, [&] { clearCalcCells(state, rules); });
    for (qsizetype chosen = 0; chosen < chosenSheets.size(); ++chosen) {
        const QString& sheetName = chosenSheets[chosen];
        if (Worksheet* sheet = book ? book->sheet(sheetName) : nullptr)
            sheet->activate();
        progress.examiningSheet(int(chosen));
        step(state, [&] { aFindRules(state, sheetName, chosenSheets, rules.foundRules, progress); });
    }

    // A sheet whose finding fails keeps the rules found before it, so the list itself says whether any were.
    const bool found = !rules.foundRules.empty();
    if (!found) {
        progress.addLine(QStringLiteral("No rules found"));
    } else {
        // Declared outside the step because the next one reads it; if grouping fails, the
        // combining gets empty groups.
        RuleGroups groups;
        step(state, [&] { groups = groupReducedRules(state, rules.foundRules, progress); });
        step(state,
             [&] { rules.combinedRules = combineReducedGroups(state, rules.foundRules, groups, progress); });
        step(state, [&] { rules.orderedRules = aCleanRules(state, rules.combinedRules, progress); });
        step(state, [&] { aOrderRules(state, rules.orderedRules, progress); });
        // The flags match the rules by position, so they are worked out only after the ordering.
        step(state, [&] { rules.ruleEnabledFlags = aRemoveHierarchicCalcs(rules.orderedRules); });
        step(state,
             [&] { aMakeCalcCells(*state.theCube, rules.orderedRules, rules.ruleEnabledFlags, progress); });
        progress.addLine(QStringLiteral("%1 rules found and combined into %2")
                             .arg(rules.foundRules.size())
                             .arg(rules.combinedRules.size()));
    }
    progress.letEventsRun();
    if (wasActive)
        wasActive->activate();
    // Tells only whether rules were found; a later step that failed does not change it.
    return found;
}

} // namespace quorlin
