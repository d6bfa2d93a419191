/*
 * Shows a dimension's member tree to Qt views through a tree of nodes of its own, which is built
 * in steps as views ask for more rows. Views see the rows built so far, while the member counts
 * come from the cube, and the difference is what can still be fetched. Edits made here settle
 * pending outside changes first, change the cube under an OwnChanges guard and then adjust the
 * rows. Changes by others arrive through takeInOutsideChanges(); until then a member is read after
 * its path of rows has been checked against the cube. The map from members to nodes covers built
 * rows only and is updated with them.
 */
#include "platform/controls/MemberTreeModel.h"

#include "platform/cube/Cube.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>
#include <unordered_set>

namespace quorlin {

// One built row. Model indexes carry a raw pointer to their node, so nodes live on the heap and
// keep their address when a parent's vector grows or a row moves.
struct MemberTreeModel::Node {
    // Null for the root, which stands for the first level and has no row of its own.
    Member* member = nullptr;
    // Null for the root alone; upward walks end there.
    Node* parent = nullptr;
    // The node's index in its parent's `children`. Whatever inserts or erases there calls
    // renumber() for the rows behind, since createIndex() and live() rely on this number.
    int row = 0;
    /// The first of the member's children (of the first level for the root), in order.
    std::vector<std::unique_ptr<Node>> children;
};

MemberTreeModel::MemberTreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Node>())
{
    connect(&m_follower, &CubeFollower::changed, this, &MemberTreeModel::takeInOutsideChanges);
}

// Defined here, where Node is complete, because the unique_ptr to the root needs that to delete
// it.
MemberTreeModel::~MemberTreeModel() = default;

void MemberTreeModel::setDimension(Dimension* dimension)
{
    beginResetModel();
    m_dimension = dimension;
    // Replacing the root frees all nodes, and with them what old indexes and m_nodes point to.
    // That is why this happens inside the reset and the map is cleared right after.
    m_root = std::make_unique<Node>();
    m_nodes.clear();
    m_follower.follow(dimension ? dimension->cube() : nullptr);
    endResetModel();
}

bool MemberTreeModel::nestingAllowed() const
{
    return m_nestingAllowed && m_dimension && m_dimension->dimensionType() != DimensionType::Measures;
}

Level* MemberTreeModel::firstLevel() const
{
    const Hierarchy* hierarchy = m_dimension ? m_dimension->hierarchy(1) : nullptr;
    return hierarchy ? hierarchy->level(1) : nullptr;
}

int MemberTreeModel::sourceCount(const Node& node) const
{
    // This reads the cube and may differ from the number of rows built. A caller must know that
    // the node's member still exists, usually through live().
    if (node.member)
        return node.member->childCount();
    const Level* level = firstLevel();
    return level ? level->memberCount() : 0;
}

Member* MemberTreeModel::sourceAt(const Node& node, int row) const
{
    // Rows count from 0 and the cube from 1, so row 0 is child 1.
    if (node.member)
        return node.member->child(row + 1);
    const Level* level = firstLevel();
    return level ? level->member(row + 1) : nullptr;
}

bool MemberTreeModel::dimensionLive() const
{
    if (!m_dimension)
        return false;
    // The short cut is off while m_checking is set, because the rows are then being compared with
    // the cube and cannot be relied on.
    if (!m_follower.stale() && !m_checking)
        return true;
    const Cube* cube = m_follower.cube();
    for (int index = 1; cube && index <= cube->dimensionCount(); ++index)
        if (cube->dimension(index) == m_dimension)
            return true;
    return false;
}

bool MemberTreeModel::live(const Node* node) const
{
    if (!dimensionLive())
        return false;
    if (!m_follower.stale() && !m_checking)
        return true;
    // Top down, so that each member read has been found in the cube first.
    std::vector<const Node*> chain;
    for (; node && node != m_root.get(); node = node->parent)
        chain.push_back(node);
    // Each step asks the cube what stands at a row under a parent that the step before has
    // confirmed. A member that still exists at another position fails too: if X was added ahead of
    // A, row 0 still holds A but the cube gives X, so A counts as not live until the change is
    // taken in.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        if (sourceAt(*(*at)->parent, (*at)->row) != (*at)->member)
            return false;
    return true;
}

MemberTreeModel::Node* MemberTreeModel::nodeAt(const QModelIndex& index) const
{
    // An invalid index means the root, in line with Qt's convention for the top of a tree.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex MemberTreeModel::indexOfNode(const Node& node, int column) const
{
    if (&node == m_root.get())
        return {};
    return createIndex(node.row, column, const_cast<Node*>(&node));
}

MemberTreeModel::Node* MemberTreeModel::parentNodeOf(const Member& member) const
{
    // Null when the parent has no row yet, which callers must expect.
    return member.parent() ? m_nodes.value(member.parent()) : m_root.get();
}

Member* MemberTreeModel::memberAt(const QModelIndex& index) const
{
    const Node* node = nodeAt(index);
    // The root has no member and gives null without touching the cube.
    return node->member && live(node) ? node->member : nullptr;
}

QModelIndex MemberTreeModel::indexOf(const Member* member, int column)
{
    settle();
    // Rows show the first hierarchy only, so a member of another one has no index.
    if (!member || !m_dimension || member->hierarchy() != m_dimension->hierarchy(1))
        return {};
    // The path runs from the member up to the first level and is then walked backwards. For the
    // third child of the fifth member, five rows are ensured under the root and then three under
    // that fifth node. This is why asking for an index can insert rows.
    std::vector<const Member*> path;
    for (; member; member = member->parent())
        path.push_back(member);
    Node* node = m_root.get();
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        const int row = siblingPosition(**at) - 1;
        fetchTo(*node, row + 1);
        node = node->children[row].get();
    }
    return indexOfNode(*node, column);
}

QModelIndex MemberTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = nodeAt(parent);
    // Rows not built yet have no index, even if the cube holds a member there.
    if (row < 0 || row >= int(node->children.size()) || column < 0 || column >= ColumnCount)
        return {};
    return createIndex(row, column, node->children[row].get());
}

QModelIndex MemberTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeAt(child);
    return node->parent ? indexOfNode(*node->parent) : QModelIndex();
}

int MemberTreeModel::rowCount(const QModelIndex& parent) const
{
    // Children hang below the first column only, as Qt's views expect; an invalid parent has
    // column -1 and passes.
    return parent.column() > 0 ? 0 : int(nodeAt(parent)->children.size());
}

int MemberTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

bool MemberTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* node = nodeAt(parent);
    if (parent.column() > 0)
        return false;
    // Unbuilt children count as well, so that a view offers to expand a row before anything is
    // fetched. live() is asked ahead of sourceCount(), which reads the member.
    return !node->children.empty() || (live(node) && sourceCount(*node) > 0);
}

bool MemberTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const Node* node = nodeAt(parent);
    return parent.column() <= 0 && live(node) && int(node->children.size()) < sourceCount(*node);
}

void MemberTreeModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    Node& node = *nodeAt(parent);
    // The batch is capped at what the cube holds, so sourceAt() is not asked beyond the last
    // member.
    fetchTo(node, std::min(int(node.children.size()) + fetchBatch, sourceCount(node)));
}

void MemberTreeModel::fetchAll(const QModelIndex& parent)
{
    // Builds the remaining direct children in one step; their own children stay unbuilt.
    if (canFetchMore(parent))
        fetchTo(*nodeAt(parent), sourceCount(*nodeAt(parent)));
}

void MemberTreeModel::fetchTo(Node& node, int count)
{
    const int built = int(node.children.size());
    if (count <= built)
        return;
    // With 3 rows built and a count of 5, rows 3 and 4 are announced. The count must not exceed
    // what the cube has, or rows without a member would appear.
    beginInsertRows(indexOfNode(node), built, count - 1);
    for (int row = built; row < count; ++row) {
        auto child = std::make_unique<Node>();
        child->member = sourceAt(node, row);
        child->parent = &node;
        child->row = row;
        m_nodes.insert(child->member, child.get());
        node.children.push_back(std::move(child));
    }
    endInsertRows();
}

QVariant MemberTreeModel::data(const QModelIndex& index, int role) const
{
    const Member* member = memberAt(index);
    if (!member || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return {};
    // A name too long for a narrow editor is cut short there; the tip shows it whole.
    if (role == Qt::ToolTipRole)
        return member->description().isEmpty() ? member->name()
                                               : member->name() + '\n' + member->description();
    switch (index.column()) {
    case NameColumn:
        return member->name();
    case CaptionColumn:
        return member->caption();
    case DescriptionColumn:
        return member->description();
    default:
        return {};
    }
}

bool MemberTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Member* member = memberAt(index);
    if (!member || role != Qt::EditRole || !m_editable)
        return false;
    const QString text = value.toString();
    // A new name has to pass the checks in rename(), which also reports a refusal and announces
    // the change itself.
    if (index.column() == NameColumn)
        return rename(member, text).done();
    {
        const CubeFollower::OwnChanges own(m_follower);
        if (index.column() == CaptionColumn)
            member->setCaption(text.trimmed());
        else
            member->setDescription(text);
    }
    // Emitted once the OwnChanges guard has ended, as in the other edits.
    emit dataChanged(index, index);
    return true;
}

QVariant MemberTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titles[] = {"Name", "Caption", "Description"};
    return section >= 0 && section < ColumnCount ? QString(titles[section]) : QVariant();
}

Qt::ItemFlags MemberTreeModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the empty area of the view. Allowing drops there lets members
    // be dropped on the first level.
    if (!index.isValid())
        return m_editable ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    if (!memberAt(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable)
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

bool MemberTreeModel::refuse(const QString& reason)
{
    // The fixed false lets a caller report the reason and fail in one return statement.
    emit refused(reason);
    return false;
}

MemberEdit MemberTreeModel::add(Member* parent, const Member* after)
{
    settle();
    if (!m_dimension)
        return {};
    MemberEdit edit;
    {
        const CubeFollower::OwnChanges own(m_follower);
        edit = addMember(*m_dimension, parent, freeMemberName(*m_dimension, "New Member"), after);
    }
    if (!edit.done())
        refuse(edit.refusal);
    else
        insertRowFor(edit.member);
    return edit;
}

MemberEdit MemberTreeModel::rename(Member* member, const QString& name)
{
    settle();
    MemberEdit edit{member, {}};
    // The extra check runs only when the trimmed name really differs, and ahead of renameMember(),
    // so a name it refuses never reaches the cube.
    if (m_nameCheck && member->name() != name.trimmed())
        edit.refusal = m_nameCheck(member, name.trimmed());
    if (edit.done()) {
        const CubeFollower::OwnChanges own(m_follower);
        edit = renameMember(*member, name);
    }
    if (!edit.done()) {
        refuse(edit.refusal);
        return edit;
    }
    if (Node* node = m_nodes.value(member))
        emit dataChanged(indexOfNode(*node, NameColumn), indexOfNode(*node, ColumnCount - 1));
    return edit;
}

void MemberTreeModel::remove(const std::vector<Member*>& members)
{
    settle();
    if (!m_dimension)
        return;
    // Removing the topmost rows is enough, because removeNode() takes the rows below them along.
    const std::vector<Member*> tops = topMostMembers(members);
    // Rows go before their members, so that no view reads a member that is gone.
    for (Member* member : tops)
        if (Node* node = m_nodes.value(member))
            removeNode(*node);
    const CubeFollower::OwnChanges own(m_follower);
    removeMembers(*m_dimension, tops);
}

bool MemberTreeModel::shift(Member* member, int offset)
{
    settle();
    // Looked up before the move and possibly null, when the member has no row yet; followMove()
    // handles both.
    Node* node = m_nodes.value(member);
    bool moved = false;
    {
        const CubeFollower::OwnChanges own(m_follower);
        moved = shiftAmongSiblings(*member, offset);
    }
    if (moved)
        followMove(member, node);
    return moved;
}

MemberEdit MemberTreeModel::move(const std::vector<Member*>& members, Member* newParent, Member* before)
{
    settle();
    if (!m_dimension)
        return {};
    // Checked for the whole list before the first member moves, so a refusal cannot leave half of
    // them moved.
    if (QString refusal = placeRefusal(members, newParent); !refusal.isEmpty()) {
        refuse(refusal);
        return {nullptr, refusal};
    }
    const std::vector<Member*> tops = topMostMembers(members);
    // One member at a time, each row following its member, so that views keep what they show of it.
    const std::unordered_set<const Member*> moving(tops.begin(), tops.end());
    if (before && before->parent() != newParent)
        before = nullptr;
    // The whole group is skipped here because moveMembers() gets one member at a time and would
    // skip just that one. Moving B, C, A before C among A B C D has to use D and gives B C A D;
    // with C kept as the mark, A would land between B and C.
    while (before && moving.contains(before))
        before = siblingAt(*m_dimension, newParent, siblingPosition(*before) + 1);
    for (Member* member : tops) {
        Node* node = m_nodes.value(member);
        {
            const CubeFollower::OwnChanges own(m_follower);
            // The result is not needed: placeRefusal() has already ruled out the reasons for
            // refusal for the full list.
            moveMembers(*m_dimension, {member}, newParent, before);
        }
        followMove(member, node);
    }
    return {tops.empty() ? nullptr : tops.front(), {}};
}

MemberEdit MemberTreeModel::moveOut(Member* member)
{
    settle();
    if (!member || !member->parent() || !m_dimension)
        return {};
    Member* grandparent = member->parent()->parent();
    // Going through move() keeps the row in step with the member. A null sibling, when the parent
    // is the last one, places the member at the end, still right after its parent.
    return move({member}, grandparent,
                siblingAt(*m_dimension, grandparent, siblingPosition(*member->parent()) + 1));
}

void MemberTreeModel::removeNode(Node& node)
{
    Node& parent = *node.parent;
    const int row = node.row;
    beginRemoveRows(indexOfNode(parent), row, row);
    // Must come before the erase, which frees the node and everything below it; `node` may not be
    // used after that. The row was copied for the same reason.
    forget(node);
    parent.children.erase(parent.children.begin() + row);
    renumber(parent, row);
    endRemoveRows();
}

void MemberTreeModel::insertRowFor(Member* member)
{
    Node* parent = parentNodeOf(*member);
    const int row = siblingPosition(*member) - 1;
    // Only within the rows built or right after them, so that they stay the first children.
    if (parent && row >= 0 && row <= int(parent->children.size()))
        insertRow(*parent, row, member);
}

void MemberTreeModel::insertRow(Node& parent, int row, Member* member)
{
    beginInsertRows(indexOfNode(parent), row, row);
    auto node = std::make_unique<Node>();
    node->member = member;
    node->parent = &parent;
    m_nodes.insert(member, node.get());
    parent.children.insert(parent.children.begin() + row, std::move(node));
    // This also gives the new node its own row number, which was still 0.
    renumber(parent, row);
    endInsertRows();
}

void MemberTreeModel::followMove(Member* member, Node* node)
{
    // The cube has already changed when this runs, so the target and position are the new ones
    // while `node` still holds the old place.
    Node* target = parentNodeOf(*member);
    const int to = siblingPosition(*member) - 1;
    // A member without a row gets one if it has moved in among rows that are built.
    if (!node) {
        if (target && to <= int(target->children.size()))
            insertRow(*target, to, member);
        return;
    }
    Node& source = *node->parent;
    const int from = node->row;
    // The highest row it can take. Within the same parent its own row drops out first, so 3 built
    // rows allow up to row 2; under another parent with 3 rows it may be appended as row 3. A
    // parent without a row gives -1, which no position fits.
    const int room = target ? int(target->children.size()) - (target == &source ? 1 : 0) : -1;
    if (to > room) {
        // Its new place lies beyond the rows built there, or under a parent without rows.
        removeNode(*node);
        return;
    }
    // Qt rejects a move onto the same place, so it must not be announced.
    if (target == &source && to == from)
        return;
    // Qt wants the destination counted before the row is taken out. Moving row 0 to row 2 among
    // siblings is announced as "before row 3", while the insert below, after the erase, uses 2.
    const int before = target == &source && to > from ? to + 1 : to;
    beginMoveRows(indexOfNode(source), from, from, indexOfNode(*target), before);
    // The node itself is moved, not rebuilt, so its address, its child rows and its entry in
    // m_nodes stay valid.
    std::unique_ptr<Node> taken = std::move(source.children[from]);
    source.children.erase(source.children.begin() + from);
    // Both parents are renumbered, each from the first row that shifted. If they are the same
    // node, the second call corrects what the insert changed.
    renumber(source, from);
    taken->parent = target;
    target->children.insert(target->children.begin() + to, std::move(taken));
    renumber(*target, to);
    endMoveRows();
}

void MemberTreeModel::forget(const Node& node)
{
    // A member that is gone may share its address with a new one that has a row elsewhere.
    if (m_nodes.value(node.member) == &node)
        m_nodes.remove(node.member);
    // Entries of the rows below must go too, since those nodes are freed along with this one.
    for (const auto& child : node.children)
        forget(*child);
}

void MemberTreeModel::renumber(Node& parent, int fromRow)
{
    for (int row = fromRow; row < int(parent.children.size()); ++row)
        parent.children[row]->row = row;
}

QStringList MemberTreeModel::mimeTypes() const
{
    return {memberPathsType};
}

QMimeData* MemberTreeModel::mimeData(const QModelIndexList& indexes) const
{
    // In the order the rows stand, each member once, whichever columns were picked.
    std::vector<std::pair<std::vector<int>, const Member*>> placed;
    for (const QModelIndex& index : indexes) {
        const Member* member = memberAt(index);
        if (!member ||
            std::any_of(placed.begin(), placed.end(), [&](const auto& p) { return p.second == member; }))
            continue;
        // The row numbers from the first level down to the member. Compared as vectors they sort
        // in tree order: {0} comes before {0, 1}, and that before {1}.
        std::vector<int> rows;
        for (const Node* node = nodeAt(index); node != m_root.get(); node = node->parent)
            rows.insert(rows.begin(), node->row);
        placed.emplace_back(std::move(rows), member);
    }
    // The order matters, because move() places dropped members in the order they are listed.
    std::sort(placed.begin(), placed.end());
    QStringList paths;
    // Paths are stored instead of pointers, so a drop looks the members up again and does not
    // depend on their still existing.
    for (const auto& [rows, member] : placed)
        paths << member->fullPathI();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << paths;
    auto* data = new QMimeData;
    data->setData(memberPathsType, bytes);
    return data;
}

std::vector<Member*> MemberTreeModel::decode(const QMimeData* data) const
{
    if (!data || !m_dimension || !data->hasFormat(memberPathsType))
        return {};
    QStringList paths;
    QDataStream in(data->data(memberPathsType));
    in >> paths;
    std::vector<Member*> members;
    for (const QString& path : paths)
        if (Member* member = m_dimension->memberByPath(path))
            members.push_back(member);
    return members;
}

QString MemberTreeModel::dropRefusal(const QMimeData* data, int row, const QModelIndex& parent) const
{
    // Tested first, since everything after it reads m_dimension.
    if (!m_editable || !dimensionLive())
        return "Members cannot be moved in this editor.";
    const std::vector<Member*> members = decode(data);
    if (members.empty())
        return QString("Only members of %1 can be dropped here.").arg(m_dimension->name());
    Member* newParent = memberAt(parent);
    // Null alone is ambiguous here: with an invalid parent it means the first level, with a valid
    // one that the member under the row no longer exists.
    if (parent.isValid() && !newParent)
        return "That member is gone.";
    Q_UNUSED(row);
    return placeRefusal(members, newParent);
}

QString MemberTreeModel::placeRefusal(const std::vector<Member*>& members, const Member* newParent) const
{
    // The measures dimension has its own reason, which `moveRefusal` gives.
    if (newParent && !m_nestingAllowed && m_dimension->dimensionType() != DimensionType::Measures)
        return "Members are not nested in this editor.";
    return moveRefusal(*m_dimension, members, newParent);
}

bool MemberTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                      const QModelIndex& parent) const
{
    return action == Qt::MoveAction && dropRefusal(data, row, parent).isEmpty();
}

bool MemberTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                   const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    // Outside changes are taken in before the members and the target are read. The refusal is then
    // worked out anew, as an earlier canDropMimeData() may have judged an older state.
    settle();
    if (const QString refusal = dropRefusal(data, row, parent); !refusal.isEmpty())
        return refuse(refusal);
    const std::vector<Member*> members = decode(data);
    Member* newParent = memberAt(parent);
    // Qt passes -1 for a drop on the parent itself, which places the members last. Otherwise the
    // row is where they go in: row 2 means before the third sibling, and a row past the end gives
    // null, again last.
    Member* before = row >= 0 ? siblingAt(*m_dimension, newParent, row + 1) : nullptr;
    if (!move(members, newParent, before).done())
        return false;
    emit dropped(QList<Member*>(members.begin(), members.end()));
    return true;
}

void MemberTreeModel::takeInOutsideChanges()
{
    // Until every row is matched with the cube again, whatever is read is checked first.
    m_checking = true;
    // Kept in a variable because the answer is needed after m_checking has been cleared.
    const bool shown = dimensionLive();
    if (shown)
        resync(*m_root);
    m_checking = false;
    // The dimension is gone from the cube, so the rows are dropped without reading any member.
    if (!shown) {
        setDimension(nullptr);
        return;
    }
    // Names may have changed, and members gained or lost children that no row shows yet.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void MemberTreeModel::resync(Node& node)
{
    const int count = sourceCount(node);
    const auto matches = [&] {
        // Having fewer rows than the cube has members is normal, since rows are built in steps;
        // just the rows that exist are compared.
        if (int(node.children.size()) > count)
            return false;
        for (int row = 0; row < int(node.children.size()); ++row)
            if (node.children[row]->member != sourceAt(node, row))
                return false;
        return true;
    };
    if (!matches()) {
        // Rows of members that are gone or now lie elsewhere go first, compared by address only.
        std::unordered_set<const Member*> here;
        for (int row = 0; row < count; ++row)
            here.insert(sourceAt(node, row));
        // Runs from the last row up, so that a removal does not shift the rows still to be
        // visited.
        for (int row = int(node.children.size()) - 1; row >= 0; --row)
            if (!here.contains(node.children[row]->member))
                removeNode(*node.children[row]);
        // The rows left are members of this parent. Members added before one of them get a row; a row
        // whose member moved further down goes, and comes back when its place is reached.
        for (int row = 0, at = 0; row < int(node.children.size()); ++at) {
            Member* source = sourceAt(node, at);
            const Node* shown = m_nodes.value(source);
            if (!source)
                removeNode(*node.children[row]);
            else if (node.children[row]->member == source)
                ++row;
            else if (!shown || shown->parent != &node)
                insertRow(node, row++, source);
            else
                removeNode(*node.children[row]);
        }
    }
    for (const auto& child : node.children)
        resync(*child);
}

} // namespace quorlin
