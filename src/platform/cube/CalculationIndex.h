#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorlin {

class CalculatedCell;
class Dimension;
class Member;

/// The calculated cells of a cube, which it owns, and the indexes that answer the cube's questions about
/// them without going through all of them: by name, by target member, by any member or dimension they
/// refer to, and by the members that they pin, for the calculation that covers a cell.
///
/// The cells are listed by falling solve order, and among equal solve orders the cell added later first.
/// Changing solve orders only marks the list for sorting, so renumbering every cell costs one sort at the
/// next look at the list. Indexes are 1-based.
class CalculationIndex {
public:
    using MemberSet = std::unordered_set<const Member*>;

    CalculationIndex();
    ~CalculationIndex();
    CalculationIndex(CalculationIndex&&) noexcept;
    CalculationIndex& operator=(CalculationIndex&&) noexcept;

    void add(std::unique_ptr<CalculatedCell> cell);
    std::unique_ptr<CalculatedCell> take(CalculatedCell* cell);
    /// Takes out every cell that refers to one of the members or to the dimension: as its target, as a
    /// pinned member or in its formula.
    std::vector<std::unique_ptr<CalculatedCell>> takeReferringTo(const MemberSet& members,
                                                                 const Dimension* dimension);
    std::vector<std::unique_ptr<CalculatedCell>> takeAll();
    /// Reads the cell's name and references again after they changed.
    void update(CalculatedCell* cell);
    void solveOrderChanged() { m_sorted = false; }

    int count() const { return int(m_cells.size()); }
    /// Null outside 1 to `count`.
    CalculatedCell* at(int index) const;
    CalculatedCell* byName(const QString& name) const;
    /// The cells whose target is the member, in list order.
    std::vector<CalculatedCell*> forTarget(const Member* member) const;
    /// The enabled cell listed first among those that cover the cell of these members (see `Cube`).
    CalculatedCell* covering(std::span<const Member* const> members) const;

    /// Whether `a` is listed before `b`.
    static bool listedBefore(const CalculatedCell* a, const CalculatedCell* b);

private:
    template <typename T>
    struct ListHash {
        std::size_t operator()(const std::vector<T>& list) const;
    };
    using Bucket = std::unordered_set<CalculatedCell*>;

    /// What a cell is indexed under, as it was when it was last indexed.
    struct Keys {
        QString name;
        const Member* target = nullptr;
        std::vector<const Dimension*> pattern;
        std::vector<const Member*> pins;
        std::vector<const Member*> members;
        std::vector<const Dimension*> dimensions;
    };

    static Keys keysOf(const CalculatedCell& cell);
    void insert(CalculatedCell* cell);
    void erase(CalculatedCell* cell);
    void sort() const;

    mutable std::vector<std::unique_ptr<CalculatedCell>> m_cells;
    mutable bool m_sorted = true;
    std::uint64_t m_nextSequence = 1;
    std::unordered_map<const CalculatedCell*, Keys> m_keys;
    QHash<QString, CalculatedCell*> m_byName;
    std::unordered_map<const Member*, Bucket> m_byTarget;
    std::unordered_map<const Member*, Bucket> m_byMember;
    std::unordered_map<const Dimension*, Bucket> m_byDimension;
    /// Cells by their pinned members, ordered by dimension as in their pattern; the patterns in use (the
    /// sorted dimensions that cells pin) with the number of cells of each.
    std::unordered_map<std::vector<const Member*>, Bucket, ListHash<const Member*>> m_byPins;
    std::unordered_map<std::vector<const Dimension*>, int, ListHash<const Dimension*>> m_patterns;
};

} // namespace quorlin
