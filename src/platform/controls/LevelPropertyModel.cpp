/*
 * Serves the property values of one level to a Qt view, reading them from the level on demand and
 * writing edits straight back. The row and column counts are kept here as last announced to the
 * views, because the level itself can change before the model hears of it. The follower reports
 * such changes, and takeInOutsideChanges() then clears, resets or repaints the table. Until that
 * happens, reads pass through levelLive(), which keeps a pointer to a removed level from being
 * followed.
 */
#include "platform/controls/LevelPropertyModel.h"

namespace quorlin {
namespace {

Cube* cubeOf(const Level* level)
{
    const Hierarchy* hierarchy = level ? level->hierarchy() : nullptr;
    const Dimension* dimension = hierarchy ? hierarchy->dimension() : nullptr;
    return dimension ? dimension->cube() : nullptr;
}

bool cubeHolds(const Cube& cube, const Level* wanted)
{
    // `wanted` is compared by address and never dereferenced, so the search also works for a level
    // that may no longer exist.
    for (int d = 1; d <= cube.dimensionCount(); ++d)
        for (int h = 1; h <= cube.dimension(d)->hierarchyCount(); ++h) {
            const Hierarchy& hierarchy = *cube.dimension(d)->hierarchy(h);
            for (int l = 1; l <= hierarchy.levelCount(); ++l)
                if (hierarchy.level(l) == wanted)
                    return true;
        }
    return false;
}

} // namespace

LevelPropertyModel::LevelPropertyModel(QObject* parent) : QAbstractTableModel(parent)
{
    connect(&m_follower, &CubeFollower::changed, this, &LevelPropertyModel::takeInOutsideChanges);
}

void LevelPropertyModel::setLevel(Level* level)
{
    beginResetModel();
    m_level = level;
    m_rows = level ? level->memberCount() : 0;
    m_columns = level ? level->propertyCount() : 0;
    // cubeOf() reads through the level, so a level passed in must still exist.
    m_follower.follow(cubeOf(level));
    endResetModel();
}

bool LevelPropertyModel::levelLive() const
{
    if (!m_level)
        return false;
    // Searching the whole cube is needed just while the follower is stale; otherwise the pointer
    // is used as it stands.
    if (!m_follower.stale())
        return true;
    return m_follower.cube() && cubeHolds(*m_follower.cube(), m_level);
}

Member* LevelPropertyModel::memberAt(int row) const
{
    // Rows and columns count from 0 but the level counts from 1: row 0 shows member 1.
    return levelLive() ? m_level->member(row + 1) : nullptr;
}

QString LevelPropertyModel::propertyAt(int column) const
{
    return levelLive() ? m_level->propertyName(column + 1) : QString();
}

QString LevelPropertyModel::addProperty(const QString& name)
{
    m_follower.settle();
    const QString trimmed = name.trimmed();
    // Tested after settle(), since takeInOutsideChanges() sets the level to null when the cube no
    // longer holds it.
    if (!m_level)
        return "No level is shown.";
    if (trimmed.isEmpty())
        return "A property needs a name.";
    bool added = false;
    {
        const CubeFollower::OwnChanges own(m_follower);
        added = m_level->addProperty(trimmed);
    }
    if (!added)
        return QString("The level %1 has a property \"%2\" already.").arg(m_level->name(), trimmed);
    // Announced after the level has changed because the level may refuse the name. Views see the
    // count in m_columns, and that changes between the begin and end calls as Qt requires: with 2
    // columns, the new one is column 2.
    beginInsertColumns({}, m_columns, m_columns);
    ++m_columns;
    endInsertColumns();
    return {};
}

void LevelPropertyModel::removeProperty(int column)
{
    m_follower.settle();
    // The name is fetched before anything is removed, as the level removes by name and not by
    // column. An empty name, as for a level that is gone, changes nothing.
    const QString property = propertyAt(column);
    if (property.isEmpty())
        return;
    beginRemoveColumns({}, column, column);
    {
        const CubeFollower::OwnChanges own(m_follower);
        m_level->removeProperty(property);
    }
    --m_columns;
    endRemoveColumns();
}

bool LevelPropertyModel::hasValues(int column) const
{
    // A name that is not empty means that propertyAt() found the level live, so the loop reads
    // m_level directly.
    const QString property = propertyAt(column);
    for (int row = 0; !property.isEmpty() && row < m_rows; ++row)
        if (!m_level->propertyValue(property, m_level->member(row + 1)).isEmpty())
            return true;
    return false;
}

int LevelPropertyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int LevelPropertyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant LevelPropertyModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const Member* member = memberAt(index.row());
    const QString property = propertyAt(index.column());
    if (!member || property.isEmpty())
        return {};
    return m_level->propertyValue(property, member);
}

bool LevelPropertyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Member* member = memberAt(index.row());
    const QString property = propertyAt(index.column());
    if (role != Qt::EditRole || !m_editable || !member || property.isEmpty())
        return false;
    {
        const CubeFollower::OwnChanges own(m_follower);
        m_level->setPropertyValue(property, member, value.toString());
    }
    emit dataChanged(index, index);
    return true;
}

QVariant LevelPropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return propertyAt(section);
    const Member* member = memberAt(section);
    return member ? member->name() : QVariant();
}

Qt::ItemFlags LevelPropertyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void LevelPropertyModel::takeInOutsideChanges()
{
    // This test comes first because m_level may point to a removed level; the counts below are
    // read once the cube is known to hold it.
    if (!m_follower.cube() || !cubeHolds(*m_follower.cube(), m_level)) {
        setLevel(nullptr);
        return;
    }
    // Different counts lead to a full reset, since the counts do not tell which rows or columns
    // came or went.
    if (m_rows != m_level->memberCount() || m_columns != m_level->propertyCount()) {
        setLevel(m_level);
        return;
    }
    // Equal counts can still hide renamed or replaced members, so all cells and both headers are
    // announced. With 3 members and 2 properties that is rows 0 to 2 and columns 0 to 1.
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
    if (m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

} // namespace quorlin
