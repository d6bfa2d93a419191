#pragma once

#include "platform/controls/CubeFollower.h"
#include "platform/controls/MemberEdits.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>

namespace quorlin {

/// The member tree of one dimension (its first hierarchy) as an item model for the member editor's view:
/// a row for each member, its children below it, and the columns name, caption and description.
///
/// Rows are built lazily, a batch at a time, as a view asks to fetch more (on showing, expanding and
/// scrolling), so a dimension of a hundred thousand members opens at once. The rows built under a parent
/// are always the first of its children, in order.
///
/// Edits go through the functions of `MemberEdits`; the model updates its rows and tells its views, and
/// raises `refused` with the reason for a refused edit. Changes that others make to the cube are followed:
/// until they are taken in (from the event loop, or by `settle`), rows are checked against the cube before
/// they are read, so nothing gone is touched; then rows of members that are gone or moved are taken
/// away and rows for new members put in, the other rows keeping their selection and expansion. Drags carry
/// the members' paths, so a drop from another editor of the same dimension works too.
class MemberTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { NameColumn, CaptionColumn, DescriptionColumn, ColumnCount };
    /// The rows that one fetch builds at most: a few screens.
    static constexpr int fetchBatch = 256;
    /// What a drag of members carries: their paths (`Member::fullPathI`).
    static constexpr char memberPathsType[] = "application/x-quorlin-member-paths";
    /// A host's own rule for member names, after the editor's: why `name` is refused for `member` (null
    /// for a new member), or empty when it is not.
    using NameCheck = std::function<QString(const Member* member, const QString& name)>;

    explicit MemberTreeModel(QObject* parent = nullptr);
    ~MemberTreeModel() override;

    /// Shows the dimension's members as they are now, also when it is the same dimension again; null
    /// shows nothing.
    void setDimension(Dimension* dimension);
    Dimension* dimension() const { return m_dimension; }
    /// Whether the user may rename, drag and drop; the edit functions below work regardless.
    void setEditable(bool editable) { m_editable = editable; }
    bool editable() const { return m_editable; }
    /// Whether members may be given a parent; the measures dimension never nests, whatever this says.
    void setNestingAllowed(bool allowed) { m_nestingAllowed = allowed; }
    bool nestingAllowed() const;
    void setNameCheck(NameCheck check) { m_nameCheck = std::move(check); }

    /// Null for the root and for a row whose member is gone.
    Member* memberAt(const QModelIndex& index) const;
    /// The member's row, building the rows above it as needed; invalid for a member not shown here.
    QModelIndex indexOf(const Member* member, int column = NameColumn);
    /// Builds every row under `parent`, for a jump to its end.
    void fetchAll(const QModelIndex& parent);
    /// How many rows have been built, for checking that opening builds no more than it shows.
    int builtRows() const { return int(m_nodes.size()); }
    /// Takes in the changes others made, now.
    void settle() { m_follower.settle(); }

    /// Adds a member named "New Member" (or "New Member 2" and so on) under `parent` (on the first level
    /// when null), just after `after` when it is a sibling, else last.
    MemberEdit add(Member* parent, const Member* after);
    MemberEdit rename(Member* member, const QString& name);
    void remove(const std::vector<Member*>& members);
    bool shift(Member* member, int offset);
    /// Rows follow their members, so views keep their selection and what they had expanded.
    MemberEdit move(const std::vector<Member*>& members, Member* newParent, Member* before);
    MemberEdit moveOut(Member* member);
    /// Why the members in `data` may not be dropped at (`row`, `parent`) as `dropMimeData` reads it, or
    /// empty when they may.
    QString dropRefusal(const QMimeData* data, int row, const QModelIndex& parent) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    /// On a row: the members become its children. Between rows: they go there among that parent's
    /// children. On the empty area: they go back to the first level.
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    /// An edit was refused, for this reason.
    void refused(const QString& reason);
    /// A drop placed these members.
    void dropped(const QList<Member*>& members);

private:
    struct Node;

    Level* firstLevel() const;
    int sourceCount(const Node& node) const;
    Member* sourceAt(const Node& node, int row) const;
    bool dimensionLive() const;
    bool live(const Node* node) const;
    Node* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOfNode(const Node& node, int column = NameColumn) const;
    Node* parentNodeOf(const Member& member) const;

    void fetchTo(Node& node, int count);
    void removeNode(Node& node);
    void insertRowFor(Member* member);
    void insertRow(Node& parent, int row, Member* member);
    /// After the member moved in the cube: its row `node` (null when it had none) follows it.
    void followMove(Member* member, Node* node);
    void forget(const Node& node);
    static void renumber(Node& parent, int fromRow);

    std::vector<Member*> decode(const QMimeData* data) const;
    QString placeRefusal(const std::vector<Member*>& members, const Member* newParent) const;
    void takeInOutsideChanges();
    void resync(Node& node);
    bool refuse(const QString& reason);

    CubeFollower m_follower;
    Dimension* m_dimension = nullptr;
    std::unique_ptr<Node> m_root;
    QHash<const Member*, Node*> m_nodes;
    bool m_editable = true;
    bool m_nestingAllowed = true;
    bool m_checking = false;
    NameCheck m_nameCheck;
};

} // namespace quorlin
