#include "rules/RulePasses.h"

#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "rules/DiagnosticFile.h"
#include "rules/ExaminationProgress.h"
#include "rules/RuleText.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <set>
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

Rule reduced(const Rule& rule, const Cube& cube)
{
    const bool single = isSingleReference(rule);
    std::unordered_set<const Dimension*> kept;
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const Dimension* dimension = cube.dimension(index);
        if (single || differsFromTarget(rule, dimension))
            kept.insert(dimension);
    }
    Rule result = rule;
    for (Operand& operand : result.operands) {
        for (Term& term : operand.terms) {
            if (term.isCell())
                std::erase_if(term.cell, [&](const Coordinate& c) { return !kept.contains(c.dimension); });
        }
    }
    return result;
}

/// Appends the member's identity, which is cheaper to build and compare than its path.
void appendMember(QString& key, const Member* member)
{
    const auto bits = reinterpret_cast<quintptr>(member);
    for (std::size_t shift = 0; shift < sizeof bits * 8; shift += 16)
        key += QChar(char16_t((bits >> shift) & 0xFFFF));
}

/// What rules that compute alike share: every term of their formula in order, cells by their members.
/// Each piece carries its length, so that no text can pass for a cell.
QString formulaKey(const Rule& rule)
{
    QString key;
    for (const Operand& operand : rule.operands) {
        for (const Term& term : operand.terms) {
            if (term.isCell()) {
                key += QChar(2);
                key += QChar(char16_t(term.cell.size()));
                for (const Coordinate& coordinate : term.cell)
                    appendMember(key, coordinate.member);
            } else {
                key += QChar(1);
                key += QChar(char16_t(term.text.size()));
                key += term.text;
            }
        }
    }
    return key;
}

using Targets = std::vector<Tuple>;

/// The members of the targets but the one of `dimension`, as a key.
QString keyWithout(const Tuple& target, const Dimension* dimension)
{
    QString key;
    for (const Coordinate& coordinate : target) {
        if (coordinate.dimension != dimension)
            appendMember(key, coordinate.member);
    }
    return key;
}

/// Whether the targets hold every member of the dimension at each combination of their other members.
bool coversDimension(const Targets& targets, const Dimension* dimension)
{
    if (targets.size() == 1)
        return coordinateOf(targets.front(), dimension) && dimension->totalMemberCount() == 1;
    QHash<QString, std::unordered_set<const Member*>> members;
    for (const Tuple& target : targets) {
        const Coordinate* coordinate = coordinateOf(target, dimension);
        if (!coordinate)
            return false;
        members[keyWithout(target, dimension)].insert(coordinate->member);
    }
    const std::size_t all = std::size_t(dimension->totalMemberCount());
    return std::all_of(members.begin(), members.end(),
                       [&](const auto& found) { return found.size() == all; });
}

std::vector<std::vector<std::size_t>> groupsByFormula(const std::vector<Rule>& rules)
{
    QHash<QString, std::size_t> groupOfKey;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = rules.size(); i-- > 0;) {
        const QString key = formulaKey(rules[i]);
        const auto found = groupOfKey.constFind(key);
        if (found != groupOfKey.constEnd()) {
            groups[*found].push_back(i);
            continue;
        }
        groupOfKey.insert(key, groups.size());
        groups.push_back({i});
    }
    return groups;
}

std::vector<Rule> combined(std::vector<Rule*>& group)
{
    Targets targets;
    for (const Rule* rule : group)
        targets.push_back(rule->target);
    const Tuple leader = group.front()->target;
    for (const Coordinate& position : leader) {
        if (!coversDimension(targets, position.dimension))
            continue;
        for (Tuple& target : targets)
            std::erase_if(target, [&](const Coordinate& c) { return c.dimension == position.dimension; });
    }
    std::vector<Rule> result;
    std::set<std::vector<const Member*>> seen;
    for (std::size_t i = 0; i < group.size(); ++i) {
        std::vector<const Member*> joined;
        for (const Coordinate& coordinate : targets[i])
            joined.push_back(coordinate.member);
        if (!seen.insert(joined).second)
            continue;
        result.push_back({std::move(targets[i]), std::move(group[i]->operands)});
    }
    return result;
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
    const BusyCursor cursor(state);
    DiagnosticFile step3(state.debugMode, state.selectedApp, QStringLiteral("step3.txt"));
    PercentLine line(progress, QStringLiteral("Optimizing Rules (Pass 2/3) - "), qsizetype(foundCount));
    std::vector<Rule> combinedRules;
    for (const std::vector<std::size_t>& indexes : groupsByFormula(reducedRules)) {
        std::vector<Rule*> group;
        for (const std::size_t index : indexes)
            group.push_back(&reducedRules[index]);
        if (step3.isOn()) {
            step3.writeLine(QStringLiteral("Combining"));
            for (const Rule* rule : group)
                step3.writeLine(textRule(*rule, *state.theCube));
            step3.writeLine(QStringLiteral("Into"));
        }
        line.step(qsizetype(group.size()));
        for (Rule& rule : combined(group)) {
            if (step3.isOn())
                step3.writeLine(textRule(rule, *state.theCube));
            combinedRules.push_back(std::move(rule));
        }
        if (step3.isOn())
            step3.writeLine(QString());
    }
    reducedRules.clear();
    return combinedRules;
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
