/*
 * Finds the rules that merely add up a member's children and flags them false, all others true. A
 * rule's operands are first reduced to a plain list of cells, or rejected; that list is then held
 * against each target coordinate whose member has children. The list points into the rule, which
 * must stay unchanged meanwhile.
 */
#include "rules/HierarchicCheck.h"

#include "platform/cube/Member.h"

#include <optional>
#include <unordered_set>

namespace quorlin {
namespace {

using Kind = Term::Kind;

// A null `text` accepts any term of the kind; otherwise case is ignored, so "sum" passes for SUM.
bool isText(const Operand& operand, Kind kind, QStringView text = {})
{
    return !operand.reference && operand.terms.size() == 1 && operand.terms.front().kind == kind &&
           (text.isNull() || operand.terms.front().text.compare(text, Qt::CaseInsensitive) == 0);
}

/// The cells that the formula sums, when it is nothing but a sum of cells: SUM(a, b, ...) or a + b + ...
std::optional<std::vector<const Tuple*>> summedCells(const std::vector<Operand>& operands)
{
    const std::size_t count = operands.size();
    std::size_t first = 0;
    std::size_t end = count;
    bool sumCall = false;
    if (count >= 3 && isText(operands[0], Kind::Function, u"SUM") && isText(operands[1], Kind::Open) &&
        isText(operands[count - 1], Kind::Close)) {
        first = 2;
        end = count - 1;
        sumCall = true;
    }
    std::vector<const Tuple*> cells;
    for (std::size_t i = first; i < end; ++i) {
        const Operand& operand = operands[i];
        // References and joining signs must alternate: SUM(a, b) has a at 2, the comma at 3 and b
        // at 4.
        const bool expectReference = (i - first) % 2 == 0;
        if (expectReference) {
            if (!operand.reference)
                return std::nullopt;
            for (const Term& term : operand.terms) {
                if (!term.isCell())
                    return std::nullopt;
                cells.push_back(&term.cell);
            }
        } else if (!isText(operand, sumCall ? Kind::Separator : Kind::Operator, sumCall ? u"," : u"+")) {
            return std::nullopt;
        }
    }
    // An even number of pieces means a dangling sign, as in a + b + with four. SUM() ends here
    // too, having no cell.
    if (cells.empty() || (end - first) % 2 == 0)
        return std::nullopt;
    return cells;
}

/// Whether the cells are the children of the target's member `parent`, each once, each at the target's
/// members of every other dimension it names.
bool areChildrenOf(const std::vector<const Tuple*>& cells, const Coordinate& parent, const Tuple& target)
{
    // Once the counts agree, distinct children of this parent can leave none out. With three
    // children, the cells A, B, A pass here but fail at the second A, which the set already holds.
    if (int(cells.size()) != parent.member->childCount())
        return false;
    std::unordered_set<const Member*> children;
    for (const Tuple* cell : cells) {
        const Coordinate* own = coordinateOf(*cell, parent.dimension);
        if (!own || own->member->parent() != parent.member || !children.insert(own->member).second)
            return false;
        for (const Coordinate& coordinate : *cell) {
            if (coordinate.dimension == parent.dimension)
                continue;
            const Coordinate* targetOwn = coordinateOf(target, coordinate.dimension);
            if (!targetOwn || targetOwn->member != coordinate.member)
                return false;
        }
    }
    return true;
}

bool isHierarchic(const Rule& rule)
{
    const auto cells = summedCells(rule.operands);
    if (!cells)
        return false;
    for (const Coordinate& coordinate : rule.target) {
        if (coordinate.member->childCount() > 0 && areChildrenOf(*cells, coordinate, rule.target))
            return true;
    }
    return false;
}

} // namespace

std::vector<bool> aRemoveHierarchicCalcs(const std::vector<Rule>& orderedRules)
{
    std::vector<bool> enabled;
    enabled.reserve(orderedRules.size());
    for (const Rule& rule : orderedRules)
        enabled.push_back(!isHierarchic(rule));
    return enabled;
}

} // namespace quorlin
