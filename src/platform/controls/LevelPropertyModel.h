#pragma once

#include "platform/controls/CubeFollower.h"

#include <QAbstractTableModel>

namespace quorlin {

/// The property values of one level as a table for the level property editor: a row for each member of
/// the level (its name in the row header), a column for each property. Values are read from the level
/// as the view asks for them, so a level of many members costs nothing until it is shown.
///
/// Changes that others make to the cube (members added, removed or renamed, the level removed) are taken
/// in from the event loop; until then the level is checked against the cube before it is read.
class LevelPropertyModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit LevelPropertyModel(QObject* parent = nullptr);

    /// Shows the level as it is now, also when it is the same level again; null shows nothing.
    void setLevel(Level* level);
    Level* level() const { return m_level; }
    /// Whether values may be typed in.
    void setEditable(bool editable) { m_editable = editable; }

    /// Adds a property (its name trimmed) as the last column; the reason when it is refused (an empty
    /// name, or one that the level has), empty when it was added.
    QString addProperty(const QString& name);
    /// Removes the property of the column and its values.
    void removeProperty(int column);
    /// Whether some member has a value for the property of the column.
    bool hasValues(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool levelLive() const;
    Member* memberAt(int row) const;
    QString propertyAt(int column) const;
    void takeInOutsideChanges();

    CubeFollower m_follower;
    Level* m_level = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    bool m_editable = false;
};

} // namespace quorlin
