#pragma once

#include "platform/olap/CoveringIndex.h"
#include "platform/olap/MemberTuple.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorlin {

enum class DimensionKind : std::uint8_t { Category, Measures, Time };

struct SpaceDimension {
    QString name;
    DimensionKind kind = DimensionKind::Category;
    /// The top members, in order.
    std::vector<MemberId> roots;
    /// The names of the levels by depth, for formulas that name a level; may be empty.
    QStringList levelNames;
};

struct SpaceMember {
    QString name;
    int dimension = 0;
    MemberId parent = kNoMember;
    /// 0 for a top member.
    int depth = 0;
    std::vector<MemberId> children;
};

using CalculationId = std::int32_t;
inline constexpr CalculationId kNoCalculation = -1;

/// A calculated cell: an MDX formula that gives the value of every cell it covers.
struct SpaceCalculation {
    QString name;
    QString formula;
    int solveOrder = 0;
    bool enabled = true;
    /// By dimension: the member the calculation is pinned to, or kNoMember where it is free.
    MemberTuple pins;
};

/// The engine's own model of a built cube: dimensions with their member trees, the stored figures and the
/// calculated cells, as plain vectors and ids so that it saves and loads simply. The builder fills it from
/// a cube definition and its fact table (dimensions first, then members, then figures and calculations);
/// the evaluator and the formula compiler then only read it.
///
/// Names are found without regard to letter case or surrounding blanks, members by name within their
/// dimension or by a "[Dimension].[Member]" path, calculations by name, and the calculations that cover a
/// cell through an index: none of these scans.
class CubeSpace {
public:
    /// At most this many dimensions, so that a cell is a fixed-size tuple.
    static constexpr int kMaxDimensions = MemberTuple::kCapacity;

    /// Throws Error for a taken name, a second measures or time dimension, a dimension beyond
    /// kMaxDimensions, or a dimension added after figures or calculations.
    int addDimension(const QString& name, DimensionKind kind = DimensionKind::Category);
    void setLevelNames(int dimension, const QStringList& names);
    /// Appends a member under `parent` (a member of the same dimension), or at the top. Names may repeat
    /// within a dimension, under different parents.
    MemberId addMember(int dimension, const QString& name, MemberId parent = kNoMember);
    /// `cell` must name a member of every dimension; a figure stored again replaces the earlier one.
    void setFigure(const MemberTuple& cell, double value);
    /// Throws Error for a taken name or a pin outside its dimension.
    CalculationId addCalculation(const SpaceCalculation& calculation);
    void setCalculationEnabled(CalculationId calculation, bool enabled);

    int dimensionCount() const { return static_cast<int>(m_dimensions.size()); }
    const SpaceDimension& dimension(int index) const { return m_dimensions[index]; }
    /// -1 when no dimension has the name.
    int dimensionByName(QStringView name) const;
    /// -1 when the cube has none.
    int measuresDimension() const { return m_measures; }
    int timeDimension() const { return m_time; }
    /// The depth of the level with this name, or -1.
    int levelByName(int dimension, QStringView name) const;

    int memberCount() const { return static_cast<int>(m_members.size()); }
    const SpaceMember& member(MemberId id) const { return m_members[id]; }
    /// The first member of the dimension with this name, or kNoMember; `nextWithSameName` gives the others.
    MemberId memberByName(int dimension, QStringView name) const;
    MemberId nextWithSameName(MemberId member) const { return m_nextWithSameName[member]; }
    /// A member by the names on its way down, the first being any member of the dimension and each next
    /// one a child of the one before: {"Q1", "Jan"}. kNoMember when none fits.
    MemberId memberByNames(int dimension, const QStringList& names) const;
    /// "[Dimension].[Member]" or "[Dimension].[Parent].[Member]", "]]" standing for "]" inside a name;
    /// "[Member]" alone names a measure. kNoMember when the path names nothing.
    MemberId memberByPath(QStringView path) const;

    /// Whether `cell` names a member of each dimension, and only of it.
    bool isCell(const MemberTuple& cell) const;
    std::optional<double> figure(const MemberTuple& cell) const;
    const QHash<MemberTuple, double>& figures() const { return m_figures; }

    int calculationCount() const { return static_cast<int>(m_calculations.size()); }
    const SpaceCalculation& calculation(CalculationId id) const { return m_calculations[id]; }
    /// kNoCalculation when no calculation has the name.
    CalculationId calculationByName(QStringView name) const;
    /// Whether each pinned member of the calculation is the cell's member of that dimension.
    bool covers(CalculationId calculation, const MemberTuple& cell) const;
    /// The enabled calculation that covers the cell with the highest solve order below `ceiling`; of equal
    /// solve orders the one added first. kNoCalculation when none covers it.
    CalculationId calculatedCellFor(const MemberTuple& cell, int ceiling = INT_MAX) const;

    /// The form in which names are compared: trimmed and case-folded.
    static QString nameKey(QStringView name);

private:
    struct NameChain {
        MemberId first;
        MemberId last;
    };

    std::vector<SpaceDimension> m_dimensions;
    QHash<QString, int> m_dimensionsByName;
    std::vector<QHash<QString, NameChain>> m_membersByName;
    std::vector<SpaceMember> m_members;
    std::vector<MemberId> m_nextWithSameName;
    int m_measures = -1;
    int m_time = -1;
    QHash<MemberTuple, double> m_figures;
    std::vector<SpaceCalculation> m_calculations;
    QHash<QString, CalculationId> m_calculationsByName;
    CoveringIndex m_covering;
};

} // namespace quorlin
