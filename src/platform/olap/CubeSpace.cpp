/*
 * Keeps a cube in vectors whose indexes serve as ids, with hashes beside them that turn names and
 * cells into those ids. Ids are handed out in order of adding and nothing is removed, so an id
 * stays valid for the life of the space. Names go through `nameKey` both when stored and when
 * sought. The checks that throw run before the first change, so a refused call leaves the space as
 * it was. Calculations enter the covering index when added, while their enabled flag and solve
 * order are read at each lookup.
 */
#include "platform/olap/CubeSpace.h"

#include "platform/system/Error.h"

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Cube space");

/// The names of "[a].[b]]c]": {"a", "b]c"}; nothing when the text is not such a path.
std::optional<QStringList> splitPath(QStringView path)
{
    QStringList names;
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < path.size() && path[at].isSpace())
            ++at;
    };
    skipBlanks();
    while (at < path.size() && path[at] == u'[') {
        QString name;
        // Starts past the opening bracket; reaching the end of the text before a closing one makes
        // the path invalid.
        for (++at;; ++at) {
            if (at == path.size())
                return std::nullopt;
            // A "]" closes the name only when no second one follows. In "[b]]c]" the first "]" has
            // a twin, so one is skipped and the other kept, and the last "]" ends the name "b]c".
            if (path[at] == u']' && (at + 1 == path.size() || path[at + 1] != u']'))
                break;
            if (path[at] == u']')
                ++at;
            name += path[at];
        }
        names << name;
        ++at;
        skipBlanks();
        if (at == path.size())
            return names;
        if (path[at] != u'.')
            return std::nullopt;
        ++at;
        skipBlanks();
    }
    // Reached by an empty text, by one that does not open with "[", and by one with a dot that no
    // name follows, as in "[a].".
    return std::nullopt;
}

} // namespace

QString CubeSpace::nameKey(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

int CubeSpace::addDimension(const QString& name, DimensionKind kind)
{
    if (dimensionCount() == kMaxDimensions)
        throw Error(kSource, QStringLiteral("A cube has at most %1 dimensions.").arg(kMaxDimensions));
    // A cell holds one member per dimension, so cells stored earlier would lack a member of the
    // new one, and `isCell` would refuse them.
    if (!m_figures.isEmpty() || !m_calculations.empty())
        throw Error(kSource, QStringLiteral("Dimension %1 comes after the cube's figures.").arg(name));
    if (m_dimensionsByName.contains(nameKey(name)))
        throw Error(kSource, QStringLiteral("The cube has two dimensions named %1.").arg(name));
    if ((kind == DimensionKind::Measures && m_measures >= 0) || (kind == DimensionKind::Time && m_time >= 0))
        throw Error(kSource,
                    QStringLiteral("Dimension %1: the cube has one of this kind already.").arg(name));

    const int index = dimensionCount();
    m_dimensions.push_back({name, kind, {}, {}});
    // One name table per dimension, at the same index as in `m_dimensions`.
    m_membersByName.emplace_back();
    m_dimensionsByName.insert(nameKey(name), index);
    if (kind == DimensionKind::Measures)
        m_measures = index;
    if (kind == DimensionKind::Time)
        m_time = index;
    return index;
}

void CubeSpace::setLevelNames(int dimension, const QStringList& names)
{
    m_dimensions[dimension].levelNames = names;
}

// `dimension` and `parent` are used as indexes unchecked, so both must come from earlier calls. A
// parent therefore has a lower id than its children.
MemberId CubeSpace::addMember(int dimension, const QString& name, MemberId parent)
{
    if (parent != kNoMember && m_members[parent].dimension != dimension)
        throw Error(kSource, QStringLiteral("Member %1 lies under a member of another dimension.").arg(name));
    const auto id = static_cast<MemberId>(m_members.size());
    const int depth = parent == kNoMember ? 0 : m_members[parent].depth + 1;
    m_members.push_back({name, dimension, parent, depth, {}});
    // Grows in step with `m_members`, since both are indexed by member id.
    m_nextWithSameName.push_back(kNoMember);
    (parent == kNoMember ? m_dimensions[dimension].roots : m_members[parent].children).push_back(id);

    auto& byName = m_membersByName[dimension];
    const QString key = nameKey(name);
    const auto found = byName.find(key);
    if (found == byName.end()) {
        byName.insert(key, {id, id});
    } else {
        // Members of one name form a chain in order of adding. If ids 5 and 17 are both "Jan",
        // `first` stays 5, `last` becomes 17 and the entry of 5 points to 17, so a plain lookup by
        // name still gives 5.
        m_nextWithSameName[found->last] = id;
        found->last = id;
    }
    return id;
}

void CubeSpace::setFigure(const MemberTuple& cell, double value)
{
    if (!isCell(cell))
        throw Error(kSource, QStringLiteral("A figure lacks a member of some dimension."));
    m_figures.insert(cell, value);
}

CalculationId CubeSpace::addCalculation(const SpaceCalculation& calculation)
{
    const QString key = nameKey(calculation.name);
    if (m_calculationsByName.contains(key))
        throw Error(kSource, QStringLiteral("The cube has two calculations named %1.").arg(calculation.name));
    // Runs over the full capacity, not just the dimensions in use, so that a pin in a slot without
    // a dimension is refused too.
    for (int d = 0; d < MemberTuple::kCapacity; ++d) {
        const MemberId pin = calculation.pins[d];
        if (pin != kNoMember &&
            (d >= dimensionCount() || pin < 0 || pin >= memberCount() || m_members[pin].dimension != d))
            throw Error(kSource, QStringLiteral("Calculation %1 is pinned to a member of another dimension.")
                                     .arg(calculation.name));
    }
    const auto id = static_cast<CalculationId>(m_calculations.size());
    m_calculations.push_back(calculation);
    m_calculationsByName.insert(key, id);
    m_covering.add(id, calculation.pins, dimensionCount());
    return id;
}

void CubeSpace::setCalculationEnabled(CalculationId calculation, bool enabled)
{
    // The covering index is left alone; `calculatedCellFor` skips a disabled calculation when it
    // meets one.
    m_calculations[calculation].enabled = enabled;
}

int CubeSpace::dimensionByName(QStringView name) const
{
    return m_dimensionsByName.value(nameKey(name), -1);
}

int CubeSpace::levelByName(int dimension, QStringView name) const
{
    const QString key = nameKey(name);
    const QStringList& names = m_dimensions[dimension].levelNames;
    for (int depth = 0; depth < names.size(); ++depth)
        if (nameKey(names[depth]) == key)
            return depth;
    return -1;
}

MemberId CubeSpace::memberByName(int dimension, QStringView name) const
{
    const auto& byName = m_membersByName[dimension];
    const auto found = byName.constFind(nameKey(name));
    return found == byName.cend() ? kNoMember : found->first;
}

MemberId CubeSpace::memberByNames(int dimension, const QStringList& names) const
{
    if (names.isEmpty())
        return kNoMember;
    // From the last name up, so that only the members that bear it are looked at.
    for (MemberId candidate = memberByName(dimension, names.last()); candidate != kNoMember;
         candidate = m_nextWithSameName[candidate]) {
        // Climbs from the candidate while stepping back through the names. For {"Q1", "Jan"} each
        // "Jan" is tried until one has "Q1" as its parent. What lies above the first name is not
        // compared, so that name may sit at any depth.
        MemberId above = m_members[candidate].parent;
        qsizetype index = names.size() - 2;
        for (; index >= 0 && above != kNoMember; --index, above = m_members[above].parent)
            if (nameKey(m_members[above].name) != nameKey(names[index]))
                break;
        // Below 0 means that every name matched. A mismatch, or a candidate with too few members
        // above it, leaves the index at 0 or more, and the next one is tried.
        if (index < 0)
            return candidate;
    }
    return kNoMember;
}

MemberId CubeSpace::memberByPath(QStringView path) const
{
    const auto names = splitPath(path);
    if (!names)
        return kNoMember;
    if (names->size() == 1)
        return m_measures < 0 ? kNoMember : memberByName(m_measures, names->first());
    const int dimension = dimensionByName(names->first());
    // The first name is the dimension's and the rest lead down to the member: "[Time].[Q1].[Jan]"
    // looks for {"Q1", "Jan"} in "Time".
    return dimension < 0 ? kNoMember : memberByNames(dimension, names->mid(1));
}

bool CubeSpace::isCell(const MemberTuple& cell) const
{
    for (int d = 0; d < MemberTuple::kCapacity; ++d) {
        const MemberId member = cell[d];
        // Slots past the last dimension must stay empty. In the others the range is tested first,
        // because the id is then used as an index.
        if (d >= dimensionCount()) {
            if (member != kNoMember)
                return false;
        } else if (member < 0 || member >= memberCount() || m_members[member].dimension != d)
            return false;
    }
    return true;
}

std::optional<double> CubeSpace::figure(const MemberTuple& cell) const
{
    const auto found = m_figures.constFind(cell);
    // An absent figure differs from a stored 0: at a parent member the evaluator keeps the 0, but
    // sums the children when there is none.
    if (found == m_figures.cend())
        return std::nullopt;
    return *found;
}

CalculationId CubeSpace::calculationByName(QStringView name) const
{
    return m_calculationsByName.value(nameKey(name), kNoCalculation);
}

bool CubeSpace::covers(CalculationId calculation, const MemberTuple& cell) const
{
    const MemberTuple& pins = m_calculations[calculation].pins;
    for (int d = 0; d < dimensionCount(); ++d)
        if (pins[d] != kNoMember && pins[d] != cell[d])
            return false;
    return true;
}

CalculationId CubeSpace::calculatedCellFor(const MemberTuple& cell, int ceiling) const
{
    CalculationId best = kNoCalculation;
    m_covering.forEachCovering(cell, [&](CalculationId id) {
        const SpaceCalculation& candidate = m_calculations[id];
        // The ceiling itself is excluded. With solve orders 10, 20 and 20 for ids 0, 1 and 2, a
        // ceiling of 21 gives id 1 and a ceiling of 20 gives id 0.
        if (!candidate.enabled || candidate.solveOrder >= ceiling)
            return;
        // Comparing ids on a tie makes the result independent of the order in which the index
        // visits the calculations.
        if (best == kNoCalculation || candidate.solveOrder > m_calculations[best].solveOrder ||
            (candidate.solveOrder == m_calculations[best].solveOrder && id < best))
            best = id;
    });
    return best;
}

} // namespace quorlin
