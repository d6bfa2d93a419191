/*
 * Keeps the state of one calculation and tells the cube what kind of change a setter made, so that
 * the cube refreshes just what depends on it. A cell not yet added is bound to its cube, which can
 * then make it forget members before they go; an added cell is owned and indexed instead, and
 * `m_inCube` tells the two apart. Setters store the new value first and call `changed` last,
 * because the index may read the cell again during that call.
 */
#include "platform/cube/CalculatedCell.h"

#include "platform/cube/Cube.h"
#include "platform/system/Error.h"

#include <algorithm>

namespace quorlin {

CalculatedCell::CalculatedCell(Cube* cube)
{
    setCube(cube);
}

CalculatedCell::~CalculatedCell()
{
    // A cell that the cube holds is no longer bound to it, so only a waiting one has to be
    // unbound.
    if (m_cube && !m_inCube)
        m_cube->unbind(this);
}

void CalculatedCell::setCube(Cube* cube)
{
    if (m_inCube)
        throw Error("CalculatedCell", QString("The calculated cell %1 belongs to a cube").arg(m_name));
    if (cube == m_cube)
        return;
    // Taken before anything is dropped: references are written with the current names of the old
    // cube's objects, and the new cube is then read with that text.
    const QString text = formula();
    if (m_cube)
        m_cube->unbind(this);
    m_target = nullptr;
    m_pins.clear();
    m_cube = cube;
    if (m_cube)
        m_cube->bind(this);
    m_formula.read(text, m_cube);
}

bool CalculatedCell::setName(const QString& name)
{
    if (m_inCube) {
        // The cell itself may be the holder, so a new spelling with the same `nameKey` is
        // accepted.
        const CalculatedCell* holder = m_cube->calculatedCellByName(name);
        if (name.trimmed().isEmpty() || (holder && holder != this))
            return false;
    }
    m_name = name;
    changed(Change::Name);
    return true;
}

void CalculatedCell::setFormula(const QString& formula)
{
    m_formula.read(formula, m_cube);
    changed(Change::References);
}

void CalculatedCell::setDescription(const QString& description)
{
    m_description = description;
    changed(Change::Text);
}

void CalculatedCell::setSolveOrder(int solveOrder)
{
    m_solveOrder = solveOrder;
    changed(Change::Order);
}

void CalculatedCell::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // `Text` is enough here, since `covering` asks the cells for `enabled` at each lookup and no
    // index is keyed by it.
    changed(Change::Text);
}

void CalculatedCell::setKind(int kind)
{
    m_kind = kind;
    changed(Change::Text);
}

void CalculatedCell::setExtraText1(const QString& text)
{
    m_extraText1 = text;
    changed(Change::Text);
}

void CalculatedCell::setExtraText2(const QString& text)
{
    m_extraText2 = text;
    changed(Change::Text);
}

void CalculatedCell::setExtraFlag(bool flag)
{
    m_extraFlag = flag;
    changed(Change::Text);
}

void CalculatedCell::setTargetMember(Member* member)
{
    checkMember(member);
    m_target = member;
    changed(Change::References);
}

std::vector<SubCubeEntry> CalculatedCell::subCube() const
{
    std::vector<SubCubeEntry> entries;
    if (!m_cube)
        return entries;
    for (int index = 1; index <= m_cube->dimensionCount(); ++index) {
        Dimension* dimension = m_cube->dimension(index);
        entries.push_back({dimension, subCubeMember(dimension)});
    }
    return entries;
}

Member* CalculatedCell::subCubeMember(const Dimension* dimension) const
{
    const auto pin =
        std::find_if(m_pins.begin(), m_pins.end(), [&](const auto& each) { return each.first == dimension; });
    return pin == m_pins.end() ? nullptr : pin->second;
}

void CalculatedCell::setSubCubeMember(const Dimension* dimension, Member* member)
{
    if (!m_cube || !dimension || dimension->cube() != m_cube)
        throw Error("CalculatedCell", QString("The calculated cell %1 has no such dimension").arg(m_name));
    if (member && member->dimension() != dimension)
        throw Error(
            "CalculatedCell",
            QString("%1 is no member of the dimension %2").arg(member->fullPathI(), dimension->name()));
    // The old pin goes first, so a dimension has at most one and appears once in the pattern that
    // `keysOf` builds.
    std::erase_if(m_pins, [&](const auto& each) { return each.first == dimension; });
    if (member)
        m_pins.emplace_back(dimension, member);
    changed(Change::References);
}

void CalculatedCell::changed(Change change)
{
    if (m_inCube)
        m_cube->calculatedCellChanged(this, change);
}

void CalculatedCell::checkMember(const Member* member) const
{
    if (member && (!m_cube || member->cube() != m_cube))
        throw Error("CalculatedCell", QString("%1 is no member of the cube of the calculated cell %2")
                                          .arg(member->fullPathI(), m_name));
}

// The cube calls this for waiting cells, which no index holds, so `changed` is not needed. The
// members must still exist, because the formula writes their names into its text.
void CalculatedCell::forget(const std::unordered_set<const Member*>& members, const Dimension* dimension)
{
    if (members.contains(m_target))
        m_target = nullptr;
    std::erase_if(m_pins,
                  [&](const auto& each) { return each.first == dimension || members.contains(each.second); });
    m_formula.forget(members, dimension);
}

void CalculatedCell::forgetAll()
{
    m_target = nullptr;
    m_pins.clear();
    m_formula.forgetAll();
}

} // namespace quorlin
