#pragma once

#include "platform/cube/CellFormula.h"
#include "platform/cube/SubCubeEntry.h"

#include <QString>

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quorlin {

class Cube;
class Dimension;
class Member;

/// One calculation of the cube: an MDX formula that the cube computes for the cells of its subcube, with
/// the rule text that the rule list shows as its description. Among calculations that cover one cell the
/// highest solve order is computed last and wins.
///
/// A cell is made new, given its cube, filled and then added (`Cube::addCalculatedCell`), which owns it
/// from then on; changes to an added cell mark the cube changed. Its target member and subcube pins must
/// be members of its cube. The formula is held as `CellFormula` does, so renaming members and dimensions
/// keeps it working. When members it refers to are removed, a cell of the cube goes with them (see
/// `Cube`); a cell not yet added only loses those references.
class CalculatedCell {
public:
    explicit CalculatedCell(Cube* cube = nullptr);
    ~CalculatedCell();
    CalculatedCell(const CalculatedCell&) = delete;
    CalculatedCell& operator=(const CalculatedCell&) = delete;

    Cube* cube() const { return m_cube; }
    /// Gives a cell that no cube holds yet its cube: its subcube then lists that cube's dimensions and its
    /// formula is read again against it; pins and target of another cube are dropped. Throws Error for a
    /// cell that a cube holds.
    void setCube(Cube* cube);

    QString name() const { return m_name; }
    /// For a cell that a cube holds: false, and nothing changes, when the name is empty or another of the
    /// cube's calculated cells has it (as `nameKey` compares). A new cell's name is checked when it is added.
    bool setName(const QString& name);
    QString formula() const { return m_formula.text(); }
    void setFormula(const QString& formula);
    QString description() const { return m_description; }
    void setDescription(const QString& description);
    int solveOrder() const { return m_solveOrder; }
    void setSolveOrder(int solveOrder);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// The calculation editor's type code (7 for a rule found in the report) and its two texts and flag.
    int kind() const { return m_kind; }
    void setKind(int kind);
    QString extraText1() const { return m_extraText1; }
    void setExtraText1(const QString& text);
    QString extraText2() const { return m_extraText2; }
    void setExtraText2(const QString& text);
    bool extraFlag() const { return m_extraFlag; }
    void setExtraFlag(bool flag);

    /// The member that the calculation is listed under in the calculation tree; null when none.
    Member* targetMember() const { return m_target; }
    /// Throws Error for a member of another cube, or for any member while the cell has no cube.
    void setTargetMember(Member* member);

    /// One entry per dimension of the cube, in the cube's order; empty without a cube.
    std::vector<SubCubeEntry> subCube() const;
    /// The member pinned on the dimension; null when the entry covers the whole dimension.
    Member* subCubeMember(const Dimension* dimension) const;
    /// Pins the member on the dimension, or unpins it when `member` is null. Throws Error for a dimension
    /// of another cube or a member of another dimension.
    void setSubCubeMember(const Dimension* dimension, Member* member);

private:
    friend class Cube;
    friend class CalculationIndex;

    enum class Change { Text, Name, Order, References };

    void changed(Change change);
    void checkMember(const Member* member) const;
    /// Drops what refers to these members, or to `dimension`, which are about to be destroyed.
    void forget(const std::unordered_set<const Member*>& members, const Dimension* dimension);
    void forgetAll();

    Cube* m_cube = nullptr;
    bool m_inCube = false;
    /// Set by the cube when the cell is added: among equal solve orders, the later cell is listed first.
    std::uint64_t m_sequence = 0;
    QString m_name;
    CellFormula m_formula;
    QString m_description;
    int m_solveOrder = 0;
    bool m_enabled = true;
    int m_kind = 0;
    QString m_extraText1;
    QString m_extraText2;
    bool m_extraFlag = false;
    Member* m_target = nullptr;
    std::vector<std::pair<const Dimension*, Member*>> m_pins;
};

} // namespace quorlin
