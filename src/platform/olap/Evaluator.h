#pragma once

#include "platform/olap/CubeSpace.h"
#include "platform/olap/FormulaDiagnostic.h"
#include "platform/olap/Machine.h"
#include "platform/olap/MemberNavigation.h"
#include "platform/olap/Program.h"
#include "platform/olap/Value.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace quorlin {

/// Computes the values of cube cells on demand and remembers them. The value of a cell is, by the first
/// rule that applies:
///   1. the formula of the enabled calculation that covers it with the highest solve order;
///   2. the figure stored at exactly its members, also at a parent member;
///   3. at a parent member, the sum of its children's values, calculated ones included (where several
///      members are parents, the children of the first such dimension in cube order);
///   4. no value.
/// A division by zero or a circular reference leaves the cell without a value, and every cell that
/// computes from it.
///
/// A formula that needs a cell not yet computed does not compute it in place: the cell is put on a work
/// stack, and the formula runs again once the cells it asked for are known. So a chain of any length of
/// cells that each read the one before computes without deepening the C++ stack; a cell met again while it
/// is still being computed is a circular reference.
///
/// Inside a formula, BaseValue() reads the cell being computed as it would be without the calculations of
/// this solve order and above; BaseValue(tuple) reads another cell the same way. The limit passes on to the
/// cells that cell computes from, as a lower calculation pass would see them. A balance is written with it:
/// IIF(IsLeaf([Periods].CurrentMember), BaseValue(), [Periods].CurrentMember.LastChild).
///
/// The evaluator is made for one state of a cube space, which must outlive it and not change meanwhile,
/// and is used from one thread. Making one computes nothing; each formula is compiled when the first cell
/// it covers is read.
class Evaluator final : private CellSource {
public:
    explicit Evaluator(const CubeSpace& space);
    ~Evaluator();

    /// Never a pending value. Throws Error when `cell` does not name a member of each dimension.
    Value value(const MemberTuple& cell);
    /// The cell's number; nothing for no value, an error, a text or a truth value.
    std::optional<double> number(const MemberTuple& cell);
    /// What is wrong with the calculation's formula, or nothing when it compiles.
    std::optional<FormulaDiagnostic> formulaProblem(CalculationId calculation);
    /// Forgets every value computed so far.
    void forget();

private:
    struct Key {
        MemberTuple cell;
        int ceiling;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHash(key.cell, seed) ^ key.ceiling; }
    };
    struct Entry {
        Value value;
        /// False while the cell waits for the cells it asked for.
        bool done = false;
    };
    struct Compiled;

    Value read(const MemberTuple& cell, int ceiling) override;
    /// Computes the key's cell and every cell it needs that is not known yet; gives the key's value.
    Value resolve(const Key& key);
    Value compute(const Key& key);
    Value aggregate(const Key& key);
    const Compiled& compiled(CalculationId calculation);
    bool hasParent(const MemberTuple& cell) const;
    bool mayHoldData(const MemberTuple& cell);

    const CubeSpace& m_space;
    MemberNavigation m_navigation;
    Machine m_machine;
    QHash<Key, Entry> m_memo;
    std::vector<Key> m_work;
    /// The cells that the formula being run asked for and that are still to be computed.
    std::vector<Key> m_requests;
    std::vector<std::unique_ptr<Compiled>> m_compiled;
    /// By member: whether a figure or a calculation lies at it or below it; made at the first need.
    std::vector<bool> m_holdsData;
    std::vector<bool> m_dimensionAllHoldsData;
};

} // namespace quorlin
