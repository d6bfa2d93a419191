#include "rules/RulePasses.h"

#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "rules/DiagnosticFile.h"
#include "rules/ExaminationProgress.h"
#include "rules/RuleText.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace quorlin {
namespace {

/// The wait cursor, where there is a spreadsheet to show it in.
class BusyCursor {
public:
    explicit BusyCursor(const SharedState& state)
    {
        if (state.excelApp)
            m_cursor.emplace(state.excelApp);
    }

private:
    std::optional<WaitCursor> m_cursor;
};

/// Whether pass 1 keeps the dimension in the referenced cells of the rule.
bool differsFromTarget(const Rule& rule, const Dimension* dimension)
{
    const Coordinate* own = coordinateOf(rule.target, dimension);
    for (const Operand& operand : rule.operands) {
        if (!operand.reference)
            continue;
        for (const Term& term : operand.terms) {
            if (!term.isCell())
                continue;
            const Coordinate* referenced = coordinateOf(term.cell, dimension);
            if (referenced && (!own || referenced->member != own->member))
                return true;
        }
    }
    return false;
}

bool isSingleReference(const Rule& rule)
{
    const Operand* only = nullptr;
    for (const Operand& operand : rule.operands) {
        const bool hasCell = operand.reference && std::any_of(operand.terms.begin(), operand.terms.end(),
                                                              [](const Term& term) { return term.isCell(); });
        if (!hasCell)
            continue;
        if (only)
            return false;
        only = &operand;
    }
    return only && only->terms.size() == 1;
}

/// The dimensions that pass 1 keeps in the referenced cells of the rule.
using Kept = std::vector<const Dimension*>;

Kept keptDimensions(const Rule& rule, const Cube& cube)
{
    const bool single = isSingleReference(rule);
    Kept kept;
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const Dimension* dimension = cube.dimension(index);
        if (single || differsFromTarget(rule, dimension))
            kept.push_back(dimension);
    }
    return kept;
}

bool keeps(const Kept& kept, const Dimension* dimension)
{
    return std::find(kept.begin(), kept.end(), dimension) != kept.end();
}

Rule reduced(const Rule& rule, const Cube& cube)
{
    const Kept kept = keptDimensions(rule, cube);
    Rule result = rule;
    for (Operand& operand : result.operands) {
        for (Term& term : operand.terms) {
            if (term.isCell())
                std::erase_if(term.cell, [&](const Coordinate& c) { return !keeps(kept, c.dimension); });
        }
    }
    return result;
}

/// A formula's key: code units, built without the checks of a QString.
using FormulaKey = std::u16string;

/// Appends the member's identity, which is cheaper to build and compare than its path.
void appendMember(FormulaKey& key, const Member* member)
{
    // The pointer's bytes as they lie.
    const auto bits = reinterpret_cast<quintptr>(member);
    char16_t characters[sizeof bits / sizeof(char16_t)];
    std::memcpy(characters, &bits, sizeof bits);
    key.append(characters, std::size(characters));
}

/// What rules that compute alike share: every term of their formula in order, cells by their members.
/// Each piece carries its length, so that no text can pass for a cell. With `kept`, the key is that of the
/// rule as pass 1 reduces it to those dimensions.
FormulaKey formulaKey(const Rule& rule, const Kept* kept = nullptr)
{
    FormulaKey key;
    key.reserve(64);
    for (const Operand& operand : rule.operands) {
        for (const Term& term : operand.terms) {
            if (term.isCell()) {
                const auto shown = [&](const Coordinate& c) { return !kept || keeps(*kept, c.dimension); };
                key += char16_t(2);
                key += char16_t(std::count_if(term.cell.begin(), term.cell.end(), shown));
                for (const Coordinate& coordinate : term.cell)
                    if (shown(coordinate))
                        appendMember(key, coordinate.member);
            } else {
                key += char16_t(1);
                key += char16_t(term.text.size());
                key.append(reinterpret_cast<const char16_t*>(term.text.utf16()),
                           std::size_t(term.text.size()));
            }
        }
    }
    return key;
}

using Targets = std::vector<Tuple>;

/// Whether the targets hold every member of the dimension at each combination of their other members.
bool coversDimension(const Targets& targets, const Dimension* dimension)
{
    if (targets.size() == 1)
        return coordinateOf(targets.front(), dimension) && dimension->totalMemberCount() == 1;
    // One row a target: its other members, padded with nulls to the longest target, then its member of the
    // dimension. Sorted, the targets that differ only in the dimension lie together.
    std::size_t width = 0;
    for (const Tuple& target : targets)
        width = std::max(width, target.size());
    std::vector<const Member*> rows(targets.size() * width, nullptr);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Coordinate* own = coordinateOf(targets[i], dimension);
        if (!own)
            return false;
        const Member** row = rows.data() + i * width;
        std::size_t other = 0;
        for (const Coordinate& coordinate : targets[i])
            if (coordinate.dimension != dimension)
                row[other++] = coordinate.member;
        row[width - 1] = own->member;
    }
    const auto rowAt = [&](std::size_t i) { return rows.data() + i * width; };
    std::vector<std::size_t> order(targets.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(rowAt(a), rowAt(a) + width, rowAt(b), rowAt(b) + width,
                                            std::less<>());
    });
    // Each run of equal other members must name every member of the dimension.
    const std::size_t all = std::size_t(dimension->totalMemberCount());
    for (std::size_t run = 0; run < order.size();) {
        const Member** first = rowAt(order[run]);
        std::size_t distinct = 0;
        std::size_t end = run;
        for (; end < order.size() && std::equal(first, first + width - 1, rowAt(order[end])); ++end) {
            if (end == run || rowAt(order[end])[width - 1] != rowAt(order[end - 1])[width - 1])
                ++distinct;
        }
        if (distinct != all)
            return false;
        run = end;
    }
    return true;
}

RuleGroups groupsByFormula(const std::vector<Rule>& rules)
{
    std::unordered_map<FormulaKey, std::size_t> groupOfKey;
    RuleGroups groups;
    for (std::size_t i = rules.size(); i-- > 0;) {
        const auto [found, added] = groupOfKey.try_emplace(formulaKey(rules[i]), groups.size());
        if (added)
            groups.emplace_back();
        groups[found->second].push_back(i);
    }
    return groups;
}

/// What pass 2 reads of the rule at an index: its target, and the rule as pass 1 reduced it. The reduced
/// rule may be made anew for each question and needs to last only until the next.
using TargetAt = std::function<const Tuple&(std::size_t)>;
using ReducedAt = std::function<const Rule&(std::size_t)>;

std::vector<Rule> combined(const std::vector<std::size_t>& group, const TargetAt& targetAt,
                           const ReducedAt& reducedAt)
{
    Targets targets;
    for (const std::size_t index : group)
        targets.push_back(targetAt(index));
    const Tuple leader = targets.front();
    for (const Coordinate& position : leader) {
        if (!coversDimension(targets, position.dimension))
            continue;
        for (Tuple& target : targets)
            std::erase_if(target, [&](const Coordinate& c) { return c.dimension == position.dimension; });
    }
    // A target equal to one before it, member for member, collapses into that one.
    const auto hashOf = [&](std::size_t i) {
        std::size_t hash = targets[i].size();
        for (const Coordinate& coordinate : targets[i])
            hash = hash * 31 + std::hash<const Member*>()(coordinate.member);
        return hash;
    };
    const auto equal = [&](std::size_t i, std::size_t j) {
        return std::equal(targets[i].begin(), targets[i].end(), targets[j].begin(), targets[j].end(),
                          [](const Coordinate& a, const Coordinate& b) { return a.member == b.member; });
    };
    std::unordered_set<std::size_t, decltype(hashOf), decltype(equal)> seen(group.size(), hashOf, equal);
    std::vector<std::size_t> distinct;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (seen.insert(i).second)
            distinct.push_back(i);
    std::vector<Rule> result;
    for (const std::size_t i : distinct)
        result.push_back({std::move(targets[i]), reducedAt(group[i]).operands});
    return result;
}

/// Pass 2 over the groups of rule indexes, in their order.
std::vector<Rule> combineGroups(const SharedState& state, const RuleGroups& groups, const TargetAt& targetAt,
                                const ReducedAt& reducedAt, std::size_t foundCount,
                                ExaminationProgress& progress)
{
    const BusyCursor cursor(state);
    DiagnosticFile step3(state.debugMode, state.selectedApp, QStringLiteral("step3.txt"));
    PercentLine line(progress, QStringLiteral("Optimizing Rules (Pass 2/3) - "), qsizetype(foundCount));
    std::vector<Rule> combinedRules;
    for (const std::vector<std::size_t>& group : groups) {
        if (step3.isOn()) {
            step3.writeLine(QStringLiteral("Combining"));
            for (const std::size_t index : group)
                step3.writeLine(textRule(reducedAt(index), *state.theCube));
            step3.writeLine(QStringLiteral("Into"));
        }
        line.step(qsizetype(group.size()));
        for (Rule& rule : combined(group, targetAt, reducedAt)) {
            if (step3.isOn())
                step3.writeLine(textRule(rule, *state.theCube));
            combinedRules.push_back(std::move(rule));
        }
        if (step3.isOn())
            step3.writeLine(QString());
    }
    return combinedRules;
}

Rule cleaned(const Rule& rule)
{
    Rule result = rule;
    for (Operand& operand : result.operands) {
        for (Term& term : operand.terms) {
            if (term.isCell())
                std::erase_if(term.cell,
                              [&](const Coordinate& c) { return !coordinateOf(rule.target, c.dimension); });
        }
    }
    return result;
}

} // namespace

std::vector<Rule> aEliminateMembers(const SharedState& state, const std::vector<Rule>& foundRules,
                                    ExaminationProgress& progress)
{
    const BusyCursor cursor(state);
    DiagnosticFile step2(state.debugMode, state.selectedApp, QStringLiteral("step2.txt"));
    PercentLine line(progress, QStringLiteral("Optimizing Rules (Pass 1/3) - "),
                     qsizetype(foundRules.size()));
    std::vector<Rule> reducedRules;
    reducedRules.reserve(foundRules.size());
    for (const Rule& rule : foundRules) {
        reducedRules.push_back(reduced(rule, *state.theCube));
        line.step();
        if (step2.isOn())
            step2.writeLine(textRule(reducedRules.back(), *state.theCube));
    }
    return reducedRules;
}

std::vector<Rule> aEliminateRules(const SharedState& state, std::vector<Rule>& reducedRules,
                                  std::size_t foundCount, ExaminationProgress& progress)
{
    std::vector<Rule> combinedRules = combineGroups(
        state, groupsByFormula(reducedRules),
        [&](std::size_t index) -> const Tuple& { return reducedRules[index].target; },
        [&](std::size_t index) -> const Rule& { return reducedRules[index]; }, foundCount, progress);
    reducedRules.clear();
    return combinedRules;
}

RuleGroups groupReducedRules(const SharedState& state, const std::vector<Rule>& foundRules,
                             ExaminationProgress& progress)
{
    const Cube& cube = *state.theCube;
    const BusyCursor cursor(state);
    DiagnosticFile step2(state.debugMode, state.selectedApp, QStringLiteral("step2.txt"));
    PercentLine line(progress, QStringLiteral("Optimizing Rules (Pass 1/3) - "),
                     qsizetype(foundRules.size()));
    // Each group's rules in rising order, the groups in the order they began.
    RuleGroups groups;
    std::unordered_map<FormulaKey, std::size_t> groupOfKey;
    for (std::size_t i = 0; i < foundRules.size(); ++i) {
        const Rule& rule = foundRules[i];
        const Kept kept = keptDimensions(rule, cube);
        const auto [found, added] = groupOfKey.try_emplace(formulaKey(rule, &kept), groups.size());
        if (added)
            groups.emplace_back();
        groups[found->second].push_back(i);
        line.step();
        if (step2.isOn())
            step2.writeLine(textRule(reduced(rule, cube), cube));
    }
    // As groupsByFormula forms them, walking from the last rule to the first: a group begins at its last
    // rule.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.back() > b.back(); });
    for (std::vector<std::size_t>& group : groups)
        std::reverse(group.begin(), group.end());
    return groups;
}

std::vector<Rule> combineReducedGroups(const SharedState& state, const std::vector<Rule>& foundRules,
                                       const RuleGroups& groups, ExaminationProgress& progress)
{
    Rule reducedRule;
    return combineGroups(
        state, groups, [&](std::size_t index) -> const Tuple& { return foundRules[index].target; },
        [&](std::size_t index) -> const Rule& {
            return reducedRule = reduced(foundRules[index], *state.theCube);
        },
        foundRules.size(), progress);
}

std::vector<Rule> aCleanRules(const SharedState& state, const std::vector<Rule>& combinedRules,
                              ExaminationProgress& progress)
{
    DiagnosticFile step4(state.debugMode, state.selectedApp, QStringLiteral("step4.txt"));
    PercentLine line(progress, QStringLiteral("Optimizing Rules (Pass 3/3) - "),
                     qsizetype(combinedRules.size()));
    for (const Rule& rule : combinedRules) {
        if (step4.isOn())
            step4.writeLine(textRule(cleaned(rule), *state.theCube));
        line.step();
    }
    return combinedRules;
}

void aOrderRules(const SharedState& state, const std::vector<Rule>& orderedRules,
                 ExaminationProgress& progress)
{
    const BusyCursor cursor(state);
    const QString fileName = QStringLiteral("orderRules.txt");
    {
        DiagnosticFile emptied(state.debugMode, state.selectedApp, fileName);
    }
    PercentLine line(progress, QStringLiteral("Ordering Rules - "), qsizetype(orderedRules.size()));
    const auto count = orderedRules.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (state.debugMode) {
            {
                DiagnosticFile file(true, state.selectedApp, fileName, DiagnosticFile::Mode::Append);
                file.writeLine(QStringLiteral("Examining ") + textRule(orderedRules[i], *state.theCube));
                file.writeLine(QStringLiteral("          %1\\%2").arg(i + 1).arg(count));
            }
            DiagnosticFile file(true, state.selectedApp, fileName, DiagnosticFile::Mode::Append);
            file.writeLine(QStringLiteral("          Depth = 0"));
        }
        line.step();
    }
}

} // namespace quorlin
