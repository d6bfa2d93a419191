/*
 * Keeps a view's layout and turns it into cell sets. The view, its axes and their dimensions share
 * one KViewState, so a change made through one handle shows in the others. A source must be set
 * first; orientation and current members can then be changed, and a refresh fixes them in a
 * KCellSet that is handed out until the next refresh or source. No cell is computed here: the cell
 * set gets the evaluator along with the positions.
 */
#include "platform/olap/KView.h"

#include "platform/system/Error.h"

#include <algorithm>
#include <array>
#include <optional>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Local cube client");
constexpr int kFilter = 0;
constexpr int kAxisCount = 3;

[[noreturn]] void refuse(const QString& what)
{
    throw Error(kSource, what);
}

} // namespace

struct KViewState {
    std::optional<KCubeDefinition> source;
    /// Made for the source; shared with every cell set, so that what one computed the next one knows.
    std::shared_ptr<Evaluator> evaluator;
    // By axis, the dimensions on it in their order. Each dimension of the source stands on exactly
    // one axis: setSource places it once, and setOrientation erases it before inserting it again.
    std::array<std::vector<int>, kAxisCount> axes;
    /// By dimension.
    std::vector<std::vector<MemberId>> currentMembers;
    // Unset until the first refresh, and again after each setSource, which replaces the whole
    // state.
    std::optional<KCellSet> result;

    const KCubePointer& cube() const
    {
        if (!source)
            refuse(QStringLiteral("The view has no source yet."));
        return source->data();
    }

    /// A view dimension taken before the source changed may name a dimension that the view has no more.
    void check(int dimension) const
    {
        if (dimension < 0 || dimension >= int(currentMembers.size()))
            refuse(
                QStringLiteral("The view's source has changed, and it has no dimension %1.").arg(dimension));
    }

    int axisOf(int dimension) const
    {
        for (int axis = 0; axis < kAxisCount; ++axis)
            if (std::ranges::find(axes[axis], dimension) != axes[axis].end())
                return axis;
        return kFilter;
    }

    /// A filter's first top member; the first level on the rows and the columns.
    std::vector<MemberId> defaultMembers(int dimension, int axis) const
    {
        const LocalCube& local = cube()->cube;
        // A dimension with no hierarchy or an empty top level gets no members. On the filter axis
        // the next refresh then refuses; on the rows or columns the axis ends up without
        // positions.
        if (local.hierarchyCount(dimension) == 0)
            return {};
        const auto& levels = local.hierarchy(dimension, 0).levels;
        if (levels.empty() || levels.front().empty())
            return {};
        if (axis == kFilter)
            return {levels.front().front()};
        return levels.front();
    }

    KCellSetData resultData() const
    {
        KCellSetData data{cube(), evaluator, {}, axes, {}};
        // Must run before the positions are made: positionsOf takes the first member of each
        // filter dimension, which needs the check for an empty list here.
        for (const int dimension : axes[kFilter]) {
            if (currentMembers[dimension].empty())
                refuse(QStringLiteral("The filter [%1] has no member to filter by.")
                           .arg(cube()->cube.space.dimension(dimension).name));
            data.filter.set(dimension, currentMembers[dimension].front());
        }
        for (int axis = 0; axis < kAxisCount; ++axis)
            data.positions[axis] = positionsOf(axis);
        return data;
    }

    /// Every combination of the axis's dimensions' members, the last dimension changing fastest.
    std::vector<std::vector<MemberId>> positionsOf(int axis) const
    {
        // Starts with one empty position, because the loops only lengthen what is there and would
        // make nothing out of none. Members a, b and then x, y, z grow it from 1 to 2 to 6
        // positions: ax, ay, az, bx, by, bz. An axis without dimensions keeps the one empty
        // position.
        std::vector<std::vector<MemberId>> positions{{}};
        for (const int dimension : axes[axis]) {
            // A filter counts with its first member alone, however many it was given. Both
            // branches yield a temporary vector, which the reference keeps alive until the end of
            // the loop body.
            const std::vector<MemberId>& members =
                axis == kFilter ? std::vector<MemberId>{currentMembers[dimension].front()}
                                : currentMembers[dimension];
            std::vector<std::vector<MemberId>> longer;
            longer.reserve(positions.size() * members.size());
            for (const auto& position : positions)
                for (const MemberId member : members) {
                    longer.push_back(position);
                    longer.back().push_back(member);
                }
            positions = std::move(longer);
        }
        return positions;
    }
};

QString KViewDimension::name() const
{
    return u'[' + dimension().name() + u']';
}

KDimension KViewDimension::dimension() const
{
    // The handle holds only an index, so after a change of source it stands for the dimension that
    // has this index now.
    m_state->check(m_dimension);
    return KDimension(m_state->cube(), m_dimension);
}

KMemberList KViewDimension::currentMembers() const
{
    m_state->check(m_dimension);
    KMemberList members;
    for (const MemberId member : m_state->currentMembers[m_dimension])
        members.add(KMember(m_state->cube(), member));
    return members;
}

void KViewDimension::setCurrentMembers(const KMemberList& members)
{
    m_state->check(m_dimension);
    // The ids are gathered apart and moved in at the end, so that a refusal leaves the view's
    // members as they were.
    std::vector<MemberId> ids;
    for (const KMember& member : members) {
        // Cubes are compared by address, since an id means something only within its own cube. The
        // same file read twice gives two cubes, and a member of one is refused by a view of the
        // other.
        if (member.cube() != m_state->cube().get() || member.dimensionIndex() != m_dimension)
            refuse(QStringLiteral("%1 cannot show %2, a member of another dimension or cube.")
                       .arg(name(), member.uniqueName()));
        ids.push_back(member.id());
    }
    if (ids.empty() && m_state->axisOf(m_dimension) == kFilter)
        refuse(QStringLiteral("%1 is a filter and needs a member to filter by.").arg(name()));
    m_state->currentMembers[m_dimension] = std::move(ids);
}

KCollection<KViewDimension> KAxis::viewDimensions() const
{
    std::vector<KViewDimension> dimensions;
    for (const int dimension : m_state->axes[m_axis])
        dimensions.emplace_back(m_state, dimension);
    return KCollection<KViewDimension>(std::move(dimensions));
}

KView::KView() : m_state(std::make_shared<KViewState>()) {}

KCubeDefinition KView::source() const
{
    return KCubeDefinition(m_state->cube());
}

void KView::setSource(const KCubeDefinition& definition)
{
    KViewState& state = *m_state;
    const KCubePointer cube = definition.data();
    // Replaces the contents and not the shared object, so handles taken earlier see the new
    // source. It also empties the axes and member lists that the loops below append to.
    state = KViewState{};
    state.source = definition;
    // The evaluator holds on to the cube it reads, so that it can outlive the view.
    state.evaluator = std::shared_ptr<Evaluator>(new Evaluator(cube->cube.space),
                                                 [cube](Evaluator* evaluator) { delete evaluator; });
    const int dimensions = cube->cube.space.dimensionCount();
    // Dimension 0 goes to the columns, 1 to the rows and the rest to the filters: four dimensions
    // give the axes 0, 1 and 2 the lists {2, 3}, {1} and {0}.
    for (int dimension = 0; dimension < dimensions; ++dimension)
        state.axes[dimension == 0 ? 2 : dimension == 1 ? 1 : kFilter].push_back(dimension);
    // A loop of its own, because axisOf needs the axes filled. Appending in dimension order makes
    // the list's index the dimension.
    for (int dimension = 0; dimension < dimensions; ++dimension)
        state.currentMembers.push_back(state.defaultMembers(dimension, state.axisOf(dimension)));
}

KCollection<KAxis> KView::axes() const
{
    std::vector<KAxis> axes;
    for (int axis = 0; axis < kAxisCount; ++axis)
        axes.emplace_back(m_state, axis);
    return KCollection<KAxis>(std::move(axes));
}

void KView::setOrientation(const QString& dimension, int axis, int position)
{
    KViewState& state = *m_state;
    if (axis < 0 || axis >= kAxisCount)
        refuse(QStringLiteral("A view has the axes 0 (filter), 1 (rows) and 2 (columns), not %1.").arg(axis));
    const int moved = source().dimensions().item(dimension).index();
    const int from = state.axisOf(moved);
    // Erased before the position is clamped, so `position` counts in the list without the moved
    // dimension. On an axis {2, 3, 4}, moving 2 to position 1 gives {3, 2, 4}, and a position of 2
    // or more puts it last; a negative one puts it first.
    std::erase(state.axes[from], moved);
    std::vector<int>& target = state.axes[axis];
    target.insert(target.begin() + std::clamp(position, 0, int(target.size())), moved);
    // A move within one axis keeps the members that were chosen.
    if (from != axis)
        state.currentMembers[moved] = state.defaultMembers(moved, axis);
}

void KView::refresh()
{
    // The result holds its own copy of the layout, so later changes to the view do not reach it.
    // When resultData refuses, the previous result stays.
    m_state->result = KCellSet(std::make_shared<const KCellSetData>(m_state->resultData()));
}

KCellSet KView::result() const
{
    if (!m_state->result)
        refuse(QStringLiteral("The view has not been refreshed yet."));
    return *m_state->result;
}

} // namespace quorlin
