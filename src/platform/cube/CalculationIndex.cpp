/*
 * Owns the calculated cells and finds them through maps keyed by name, target, members, dimensions
 * and pins. A cell's keys are saved in `m_keys` when `insert` files it, and `erase` works from
 * that saved copy, so the cell leaves the right buckets even after its own values have changed.
 * `update` is thus an `erase` followed by an `insert`. The list order is kept apart from the maps:
 * `m_sorted` is cleared when the order may be wrong, and `sort` restores it when `at` or `takeAll`
 * needs it.
 */
#include "platform/cube/CalculationIndex.h"

#include "platform/cube/CalculatedCell.h"
#include "platform/cube/Member.h"
#include "platform/cube/NameKey.h"

#include <algorithm>
#include <functional>

namespace quorlin {
namespace {

template <typename Map, typename Key>
void eraseFrom(Map& index, const Key& key, CalculatedCell* cell)
{
    const auto bucket = index.find(key);
    if (bucket == index.end())
        return;
    // Empty buckets are dropped, so the maps keep no keys of members or dimensions that no cell
    // refers to any more.
    bucket->second.erase(cell);
    if (bucket->second.empty())
        index.erase(bucket);
}

template <typename T>
void removeDuplicates(std::vector<T>& list)
{
    std::sort(list.begin(), list.end(), std::less<T>());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

} // namespace

template <typename T>
std::size_t CalculationIndex::ListHash<T>::operator()(const std::vector<T>& list) const
{
    std::size_t hash = list.size();
    // The order of the items counts, which suits the keys: `keysOf` puts pins and patterns in one
    // fixed order.
    for (const T item : list)
        hash ^= std::hash<T>()(item) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

CalculationIndex::CalculationIndex() = default;
CalculationIndex::~CalculationIndex() = default;
CalculationIndex::CalculationIndex(CalculationIndex&&) noexcept = default;
CalculationIndex& CalculationIndex::operator=(CalculationIndex&&) noexcept = default;

bool CalculationIndex::listedBefore(const CalculatedCell* a, const CalculatedCell* b)
{
    if (a->solveOrder() != b->solveOrder())
        return a->solveOrder() > b->solveOrder();
    return a->m_sequence > b->m_sequence;
}

void CalculationIndex::add(std::unique_ptr<CalculatedCell> cell)
{
    cell->m_sequence = m_nextSequence++;
    insert(cell.get());
    m_cells.push_back(std::move(cell));
    m_sorted = false;
}

std::unique_ptr<CalculatedCell> CalculationIndex::take(CalculatedCell* cell)
{
    const auto found =
        std::find_if(m_cells.begin(), m_cells.end(),
                     [&](const std::unique_ptr<CalculatedCell>& held) { return held.get() == cell; });
    if (found == m_cells.end())
        return nullptr;
    erase(cell);
    std::unique_ptr<CalculatedCell> taken = std::move(*found);
    m_cells.erase(found);
    return taken;
}

std::vector<std::unique_ptr<CalculatedCell>> CalculationIndex::takeReferringTo(const MemberSet& members,
                                                                               const Dimension* dimension)
{
    // A set, because one cell may refer to several of the members and must be taken only once.
    std::unordered_set<const CalculatedCell*> referring;
    for (const Member* member : members)
        if (const auto bucket = m_byMember.find(member); bucket != m_byMember.end())
            referring.insert(bucket->second.begin(), bucket->second.end());
    if (const auto bucket = m_byDimension.find(dimension); dimension && bucket != m_byDimension.end())
        referring.insert(bucket->second.begin(), bucket->second.end());

    std::vector<std::unique_ptr<CalculatedCell>> taken;
    if (referring.empty())
        return taken;
    // Moving a cell out leaves a null pointer behind, and these are removed together after the
    // loop. The remaining cells keep their relative order, so a sorted list stays sorted.
    for (auto& held : m_cells)
        if (referring.contains(held.get())) {
            erase(held.get());
            taken.push_back(std::move(held));
        }
    std::erase(m_cells, nullptr);
    return taken;
}

std::vector<std::unique_ptr<CalculatedCell>> CalculationIndex::takeAll()
{
    sort();
    // Sorted first, so the caller gets the cells in list order. The reset that follows empties the
    // maps, which would otherwise point at cells the caller now owns, and starts the sequence at 1
    // again.
    std::vector<std::unique_ptr<CalculatedCell>> taken = std::move(m_cells);
    *this = CalculationIndex();
    return taken;
}

void CalculationIndex::update(CalculatedCell* cell)
{
    erase(cell);
    insert(cell);
}

CalculatedCell* CalculationIndex::at(int index) const
{
    if (index < 1 || index > count())
        return nullptr;
    sort();
    return m_cells[index - 1].get();
}

CalculatedCell* CalculationIndex::byName(const QString& name) const
{
    return m_byName.value(nameKey(name));
}

std::vector<CalculatedCell*> CalculationIndex::forTarget(const Member* member) const
{
    const auto bucket = m_byTarget.find(member);
    if (bucket == m_byTarget.end())
        return {};
    std::vector<CalculatedCell*> cells(bucket->second.begin(), bucket->second.end());
    std::sort(cells.begin(), cells.end(), listedBefore);
    return cells;
}

CalculatedCell* CalculationIndex::covering(std::span<const Member* const> members) const
{
    CalculatedCell* best = nullptr;
    std::vector<const Member*> pins;
    // Goes through the pin patterns in use instead of the cells. If cells pin {Periods}, {Periods,
    // Regions} or nothing, three lookups at most find the buckets, however many cells there are.
    // The empty pattern gives an empty key, so a cell without pins covers everything.
    for (const auto& [pattern, cellCount] : m_patterns) {
        pins.clear();
        for (const Dimension* dimension : pattern) {
            const auto member = std::find_if(members.begin(), members.end(), [&](const Member* each) {
                return each && each->dimension() == dimension;
            });
            // With no member given for this dimension, `pins` stays shorter than the pattern and
            // the pattern is skipped below.
            if (member == members.end())
                break;
            pins.push_back(*member);
        }
        if (pins.size() != pattern.size())
            continue;
        const auto bucket = m_byPins.find(pins);
        if (bucket == m_byPins.end())
            continue;
        for (CalculatedCell* cell : bucket->second)
            if (cell->enabled() && (!best || listedBefore(cell, best)))
                best = cell;
    }
    return best;
}

CalculationIndex::Keys CalculationIndex::keysOf(const CalculatedCell& cell)
{
    Keys keys;
    keys.name = nameKey(cell.name());
    keys.target = cell.targetMember();
    // Sorted by the dimension's address, so two cells that pin the same members in a different
    // order get the same key, and `pins` lines up with `pattern` item by item, as `covering`
    // builds it.
    std::vector<std::pair<const Dimension*, Member*>> pins = cell.m_pins;
    std::sort(pins.begin(), pins.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    for (const auto& [dimension, member] : pins) {
        keys.pattern.push_back(dimension);
        keys.pins.push_back(member);
    }
    keys.members = cell.m_formula.members();
    keys.members.insert(keys.members.end(), keys.pins.begin(), keys.pins.end());
    if (keys.target)
        keys.members.push_back(keys.target);
    removeDuplicates(keys.members);
    keys.dimensions = cell.m_formula.dimensions();
    removeDuplicates(keys.dimensions);
    return keys;
}

void CalculationIndex::insert(CalculatedCell* cell)
{
    const Keys& keys = m_keys[cell] = keysOf(*cell);
    m_byName.insert(keys.name, cell);
    if (keys.target)
        m_byTarget[keys.target].insert(cell);
    for (const Member* member : keys.members)
        m_byMember[member].insert(cell);
    for (const Dimension* dimension : keys.dimensions)
        m_byDimension[dimension].insert(cell);
    m_byPins[keys.pins].insert(cell);
    ++m_patterns[keys.pattern];
}

void CalculationIndex::erase(CalculatedCell* cell)
{
    const auto found = m_keys.find(cell);
    if (found == m_keys.end())
        return;
    const Keys& keys = found->second;
    // Inserting into a `QHash` replaces the value under an equal key, so the entry may belong to
    // another cell by now; only the cell's own entry is removed.
    if (m_byName.value(keys.name) == cell)
        m_byName.remove(keys.name);
    eraseFrom(m_byTarget, keys.target, cell);
    for (const Member* member : keys.members)
        eraseFrom(m_byMember, member, cell);
    for (const Dimension* dimension : keys.dimensions)
        eraseFrom(m_byDimension, dimension, cell);
    eraseFrom(m_byPins, keys.pins, cell);
    if (--m_patterns[keys.pattern] == 0)
        m_patterns.erase(keys.pattern);
    // Comes last, because `keys` refers into this entry.
    m_keys.erase(found);
}

void CalculationIndex::sort() const
{
    if (m_sorted)
        return;
    std::sort(m_cells.begin(), m_cells.end(),
              [](const auto& a, const auto& b) { return listedBefore(a.get(), b.get()); });
    m_sorted = true;
}

} // namespace quorlin
