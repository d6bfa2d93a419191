#include "rules/RulePasses.h"

#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "rules/DiagnosticFile.h"
#include "rules/ExaminationProgress.h"
#include "rules/RuleText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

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

/// The coordinate of `dimension` in the target; null when it leaves the dimension out.
const Coordinate* coordinateIn(std::span<const Coordinate> target, const Dimension* dimension)
{
    const auto found = std::find_if(target.begin(), target.end(), [&](const Coordinate& coordinate) {
        return coordinate.dimension == dimension;
    });
    return found == target.end() ? nullptr : &*found;
}

/// The dimensions that pass 1 keeps in the referenced cells of the rule.
using Kept = std::vector<const Dimension*>;

bool keeps(const Kept& kept, const Dimension* dimension)
{
    // A plain loop: the list holds a few dimensions, and is asked about for every coordinate.
    for (const Dimension* one : kept)
        if (one == dimension)
            return true;
    return false;
}

/// The cube's dimensions in its order, asked for once for all rules of a pass.
std::vector<const Dimension*> dimensionsOf(const Cube& cube)
{
    std::vector<const Dimension*> dimensions;
    for (int index = 1; index <= cube.dimensionCount(); ++index)
        dimensions.push_back(cube.dimension(index));
    return dimensions;
}

/// Fills `kept` with the dimensions of the cube that pass 1 keeps in the rule's referenced cells: every
/// one for a single reference, else each in which some referenced cell differs from the target, or names a
/// member where the target names none.
void keptDimensions(const Rule& rule, const std::vector<const Dimension*>& dimensions, Kept& kept)
{
    if (isSingleReference(rule)) {
        kept = dimensions;
        return;
    }
    kept.clear();
    for (const Operand& operand : rule.operands) {
        if (!operand.reference)
            continue;
        for (const Term& term : operand.terms) {
            if (!term.isCell())
                continue;
            for (std::size_t at = 0; at < term.cell.size(); ++at) {
                const Coordinate& referenced = term.cell[at];
                // Found cells and their targets name the dimensions in the same order.
                const Coordinate* own =
                    at < rule.target.size() && rule.target[at].dimension == referenced.dimension
                        ? &rule.target[at]
                        : coordinateIn(rule.target, referenced.dimension);
                if ((!own || referenced.member != own->member) && !keeps(kept, referenced.dimension))
                    kept.push_back(referenced.dimension);
            }
        }
    }
    // Only the cube's own dimensions are kept.
    std::erase_if(kept, [&](const Dimension* dimension) { return !keeps(dimensions, dimension); });
}

Rule reduced(const Rule& rule, const std::vector<const Dimension*>& dimensions)
{
    Kept kept;
    keptDimensions(rule, dimensions, kept);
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

/// Compares keys as bytes, which is all their equality asks.
struct FormulaKeyEqual {
    bool operator()(const FormulaKey& a, const FormulaKey& b) const
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }
};

/// Hashes a key eight bytes at a time; keys are mostly member identities, which differ in every byte.
struct FormulaKeyHash {
    std::size_t operator()(const FormulaKey& key) const
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
        const std::size_t size = key.size() * sizeof(char16_t);
        std::uint64_t hash = size;
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            hash = (hash ^ word) * 0x9e3779b97f4a7c15ULL;
            hash ^= hash >> 29;
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, bytes + at, size - at);
        hash = (hash ^ rest) * 0xff51afd7ed558ccdULL;
        return std::size_t(hash ^ (hash >> 32));
    }
};

/// What rules that compute alike share: every term of their formula in order, cells by their members.
/// Each piece carries its length, so that no text can pass for a cell; a member stands as its identity,
/// the pointer's bytes as they lie, which is cheaper to build and compare than its path. With `kept`, the
/// key is that of the rule as pass 1 reduces it to those dimensions. Made in `key`, whose room the next
/// key reuses.
void formulaKey(const Rule& rule, const Kept* kept, FormulaKey& key)
{
    constexpr std::size_t memberLength = sizeof(quintptr) / sizeof(char16_t);
    std::size_t room = 0;
    for (const Operand& operand : rule.operands) {
        for (const Term& term : operand.terms)
            room += 2 + (term.isCell() ? term.cell.size() * memberLength : std::size_t(term.text.size()));
    }
    key.resize(room);
    char16_t* out = key.data();
    for (const Operand& operand : rule.operands) {
        for (const Term& term : operand.terms) {
            if (term.isCell()) {
                *out++ = char16_t(2);
                char16_t& count = *out++;
                count = 0;
                for (const Coordinate& coordinate : term.cell) {
                    if (kept && !keeps(*kept, coordinate.dimension))
                        continue;
                    const auto bits = reinterpret_cast<quintptr>(coordinate.member);
                    std::memcpy(out, &bits, sizeof bits);
                    out += memberLength;
                    ++count;
                }
            } else {
                *out++ = char16_t(1);
                *out++ = char16_t(term.text.size());
                std::memcpy(out, term.text.utf16(), std::size_t(term.text.size()) * sizeof(char16_t));
                out += term.text.size();
            }
        }
    }
    key.resize(std::size_t(out - key.data()));
}

/// What pass 2 reads of the rule at an index: its target, and the rule as pass 1 reduced it. The reduced
/// rule may be made anew for each question and needs to last only until the next.
using TargetAt = std::function<const Tuple&(std::size_t)>;
using ReducedAt = std::function<const Rule&(std::size_t)>;

/// The targets of one group side by side: leaving a dimension out of all of them moves coordinates
/// rather than making tuples anew.
class Targets {
public:
    Targets(const std::vector<std::size_t>& group, const TargetAt& targetAt)
    {
        m_ends.reserve(group.size());
        for (const std::size_t index : group) {
            const Tuple& target = targetAt(index);
            m_coordinates.insert(m_coordinates.end(), target.begin(), target.end());
            m_ends.push_back(m_coordinates.size());
        }
    }

    std::size_t size() const { return m_ends.size(); }

    std::span<const Coordinate> operator[](std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return std::span(m_coordinates).subspan(begin, m_ends[index] - begin);
    }

    /// Leaves the dimension out of every target.
    void remove(const Dimension* dimension)
    {
        std::size_t kept = 0;
        std::size_t begin = 0;
        for (std::size_t& end : m_ends) {
            for (std::size_t at = begin; at < end; ++at) {
                if (m_coordinates[at].dimension != dimension)
                    m_coordinates[kept++] = m_coordinates[at];
            }
            begin = std::exchange(end, kept);
        }
        m_coordinates.resize(kept);
    }

private:
    std::vector<Coordinate> m_coordinates;
    /// Where each target's coordinates end.
    std::vector<std::size_t> m_ends;
};

/// Tells items apart by their index, with the caller's hash and equality: an open-addressing table of
/// indexes that makes no allocation per item, since a group may hold thousands of rules.
template <typename Hash, typename Equal>
class DistinctItems {
public:
    /// Room for `count` items.
    DistinctItems(std::size_t count, Hash hash, Equal equal) : m_hash(hash), m_equal(equal)
    {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        m_slots.assign(size, Slot{});
    }

    /// The item's number among the distinct items, which are numbered as they first come, and whether it
    /// is the first of them.
    std::pair<std::size_t, bool> insert(std::size_t item)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = m_hash(item) & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.item == empty) {
                slot = {item, m_count};
                return {m_count++, true};
            }
            if (m_equal(slot.item, item))
                return {slot.number, false};
        }
    }

private:
    static constexpr std::size_t empty = std::size_t(-1);
    struct Slot {
        std::size_t item = empty;
        std::size_t number = 0;
    };

    Hash m_hash;
    Equal m_equal;
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

/// Spreads the bits of a hash of members, so that nearby pointers fall into slots apart.
std::size_t withMember(std::size_t hash, const Member* member)
{
    hash ^= reinterpret_cast<quintptr>(member) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

std::size_t finished(std::size_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    return hash ^ (hash >> 33);
}

/// Whether the targets hold every member of the dimension at each combination of their other members.
bool coversDimension(const Targets& targets, const Dimension* dimension)
{
    if (targets.size() == 1)
        return coordinateIn(targets[0], dimension) && dimension->totalMemberCount() == 1;
    // One row a target: its other members, padded with nulls to the longest target, then its member of the
    // dimension.
    std::size_t width = 0;
    for (std::size_t i = 0; i < targets.size(); ++i)
        width = std::max(width, targets[i].size());
    std::vector<const Member*> rows(targets.size() * width, nullptr);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Coordinate* own = coordinateIn(targets[i], dimension);
        if (!own)
            return false;
        const Member** row = rows.data() + i * width;
        std::size_t other = 0;
        for (const Coordinate& coordinate : targets[i])
            if (coordinate.dimension != dimension)
                row[other++] = coordinate.member;
        row[width - 1] = own->member;
    }
    const std::size_t all = std::size_t(dimension->totalMemberCount());
    if (targets.size() < all)
        return false;
    // Rows alike in their first `length` members.
    const auto alike = [&](std::size_t length) {
        const auto hash = [&rows, width, length](std::size_t i) {
            std::size_t hash = length;
            for (std::size_t at = 0; at < length; ++at)
                hash = withMember(hash, rows[i * width + at]);
            return finished(hash);
        };
        const auto equal = [&rows, width, length](std::size_t i, std::size_t j) {
            return std::equal(&rows[i * width], &rows[i * width] + length, &rows[j * width]);
        };
        return DistinctItems<decltype(hash), decltype(equal)>(targets.size(), hash, equal);
    };
    // For each combination of other members, how many members of the dimension the targets name with it;
    // every one must name them all.
    auto distinctRows = alike(width);
    auto distinctOthers = alike(width - 1);
    std::vector<std::size_t> named;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!distinctRows.insert(i).second)
            continue;
        const auto [others, first] = distinctOthers.insert(i);
        if (first)
            named.push_back(0);
        if (++named[others] > all)
            return false;
    }
    return std::all_of(named.begin(), named.end(), [&](std::size_t count) { return count == all; });
}

/// The groups of rules whose keys are equal, by key; each group's rules in the order they joined it.
class GroupsByKey {
public:
    void add(const FormulaKey& key, std::size_t rule)
    {
        auto found = m_groupOfKey.find(key);
        if (found == m_groupOfKey.end()) {
            found = m_groupOfKey.emplace(key, m_groups.size()).first;
            m_groups.emplace_back();
        }
        m_groups[found->second].push_back(rule);
    }

    RuleGroups take() { return std::move(m_groups); }

private:
    std::unordered_map<FormulaKey, std::size_t, FormulaKeyHash, FormulaKeyEqual> m_groupOfKey;
    RuleGroups m_groups;
};

RuleGroups groupsByFormula(const std::vector<Rule>& rules)
{
    GroupsByKey groups;
    FormulaKey key;
    for (std::size_t i = rules.size(); i-- > 0;) {
        formulaKey(rules[i], nullptr, key);
        groups.add(key, i);
    }
    return groups.take();
}

std::vector<Rule> combined(const std::vector<std::size_t>& group, const TargetAt& targetAt,
                           const ReducedAt& reducedAt)
{
    Targets targets(group, targetAt);
    const Tuple leader = targetAt(group.front());
    for (const Coordinate& position : leader) {
        if (coversDimension(targets, position.dimension))
            targets.remove(position.dimension);
    }
    // A target equal to one before it, member for member, collapses into that one.
    const auto hashOf = [&](std::size_t i) {
        std::size_t hash = targets[i].size();
        for (const Coordinate& coordinate : targets[i])
            hash = withMember(hash, coordinate.member);
        return finished(hash);
    };
    const auto equal = [&](std::size_t i, std::size_t j) {
        const std::span<const Coordinate> a = targets[i];
        const std::span<const Coordinate> b = targets[j];
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Coordinate& x, const Coordinate& y) { return x.member == y.member; });
    };
    DistinctItems<decltype(hashOf), decltype(equal)> seen(group.size(), hashOf, equal);
    std::vector<Rule> result;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (seen.insert(i).second)
            result.push_back({Tuple(targets[i].begin(), targets[i].end()), reducedAt(group[i]).operands});
    }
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
    const std::vector<const Dimension*> dimensions = dimensionsOf(*state.theCube);
    std::vector<Rule> reducedRules;
    reducedRules.reserve(foundRules.size());
    for (const Rule& rule : foundRules) {
        reducedRules.push_back(reduced(rule, dimensions));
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
    const std::vector<const Dimension*> dimensions = dimensionsOf(cube);
    const BusyCursor cursor(state);
    DiagnosticFile step2(state.debugMode, state.selectedApp, QStringLiteral("step2.txt"));
    PercentLine line(progress, QStringLiteral("Optimizing Rules (Pass 1/3) - "),
                     qsizetype(foundRules.size()));
    // Each group's rules in rising order, the groups in the order they began.
    GroupsByKey byKey;
    Kept kept;
    FormulaKey key;
    for (std::size_t i = 0; i < foundRules.size(); ++i) {
        const Rule& rule = foundRules[i];
        keptDimensions(rule, dimensions, kept);
        formulaKey(rule, &kept, key);
        byKey.add(key, i);
        line.step();
        if (step2.isOn())
            step2.writeLine(textRule(reduced(rule, dimensions), cube));
    }
    // As groupsByFormula forms them, walking from the last rule to the first: a group begins at its last
    // rule.
    RuleGroups groups = byKey.take();
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.back() > b.back(); });
    for (std::vector<std::size_t>& group : groups)
        std::reverse(group.begin(), group.end());
    return groups;
}

std::vector<Rule> combineReducedGroups(const SharedState& state, const std::vector<Rule>& foundRules,
                                       const RuleGroups& groups, ExaminationProgress& progress)
{
    const std::vector<const Dimension*> dimensions = dimensionsOf(*state.theCube);
    Rule reducedRule;
    return combineGroups(
        state, groups, [&](std::size_t index) -> const Tuple& { return foundRules[index].target; },
        [&](std::size_t index) -> const Rule& {
            return reducedRule = reduced(foundRules[index], dimensions);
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
