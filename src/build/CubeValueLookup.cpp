/*
 * Turns member captions into a column, a row and filter settings of one cube view, and reads the
 * cell where they meet. The constructor opens the file, orients the view, refreshes it and then
 * indexes the captions of the resulting positions. The two forms of valueFor differ only in how
 * they get a dimension's caption, which they hand as a callable to valueWith. The view and the
 * filters' current captions carry over from one lookup to the next, so the order in which cells
 * are asked for decides how many re-queries are made.
 */
#include "build/CubeValueLookup.h"

#include "platform/cube/Member.h"
#include "platform/olap/KCellSet.h"
#include "platform/system/Error.h"

namespace quorlin {
namespace {

// The same numbers index the axes of the view and those of its result, and are the orientation
// passed to setOrientation.
constexpr int kFilterAxis = 0;
constexpr int kRowAxis = 1;
constexpr int kColumnAxis = 2;

// Takes the last provider in the connection's list, then the first cube of the first catalog.
KCubeDefinition openDefinition(KConnection& connection, const QString& cubeFile)
{
    const KCollection<KProvider> providers = connection.providers();
    connection.open(providers.item(providers.count() - 1).name(), cubeFile);
    return connection.catalogs().item(0).cubes().item(0).definition();
}

bool hasDimension(const KCubeDefinition& definition, const QString& name)
{
    for (const KDimension& dimension : definition.dimensions())
        if (kclient::sameName(dimension.name(), name))
            return true;
    return false;
}

/// Every member of every level of the dimension's first hierarchy, level by level.
KMemberList everyMember(const KCubeDefinition& definition, const QString& dimension)
{
    KMemberList members = definition.newMemberList();
    for (const KLevel& level : definition.dimensions().item(dimension).hierarchy().levels())
        for (const KMember& member : level.members())
            members.add(member);
    return members;
}

} // namespace

QString removeAmper(const QString& aString)
{
    QString result = aString;
    result.remove(u'&');
    return result;
}

CubeValueLookup::CubeValueLookup(const QString& cubeFile, const QString& measures, const QString& periods)
    : m_measures{measures}, m_periods{periods}
{
    m_definition = openDefinition(m_connection, cubeFile);
    // An empty name skips the check, which is how a cube without time gets through.
    for (const QString& name : {measures, periods}) {
        if (!name.isEmpty() && !hasDimension(*m_definition, name))
            throw Error("Cube value lookup",
                        QStringLiteral("The cube in %1 has no dimension \"%2\". Build the cube again.")
                            .arg(cubeFile, name));
    }
    m_view.setSource(*m_definition);
    // The filters, columns and rows must be settled before the refresh, and indexPositions must
    // follow it, because it reads the positions from the result. This first query is counted too,
    // so requeries() is 1 for a new lookup.
    orient(measures, periods);
    m_view.refresh();
    ++m_requeries;
    indexPositions();
}

void CubeValueLookup::orient(const QString& measures, const QString& periods)
{
    // A new view puts dimensions on the rows and columns by itself: everything goes to the filters first.
    for (const int axis : {kColumnAxis, kRowAxis}) {
        const KCollection<KViewDimension> shown = m_view.axes().item(axis).viewDimensions();
        for (const KViewDimension& dimension : shown)
            m_view.setOrientation(dimension.name(), kFilterAxis, 0);
    }
    if (!periods.isEmpty()) {
        m_view.setOrientation(periods, kRowAxis, 0);
        // The rows were emptied above, so item 0 is the periods dimension just placed there; the
        // columns rely on the same.
        m_view.axes().item(kRowAxis).viewDimensions().item(0).setCurrentMembers(
            everyMember(*m_definition, periods));
    }
    m_view.setOrientation(measures, kColumnAxis, 0);
    m_view.axes()
        .item(kColumnAxis)
        .viewDimensions()
        .item(0)
        .setCurrentMembers(everyMember(*m_definition, measures));

    // Runs last, when the dimensions still on the filter axis are those that are neither measures
    // nor periods. Each filter starts with the caption the view already shows, so a first lookup
    // of that member needs no re-query.
    for (const KViewDimension& viewDimension : m_view.axes().item(kFilterAxis).viewDimensions()) {
        Filter filter{{viewDimension.dimension().name()},
                      viewDimension,
                      {},
                      viewDimension.currentMembers().item(0).caption()};
        // Unlike the columns and rows, a filter takes members from all hierarchies of its
        // dimension.
        for (const KHierarchy& hierarchy : viewDimension.dimension().hierarchies())
            for (const KLevel& level : hierarchy.levels())
                for (const KMember& member : level.members())
                    if (!filter.members.contains(member.caption()))
                        filter.members.insert(member.caption(), member);
        m_filters.push_back(std::move(filter));
    }
}

void CubeValueLookup::indexPositions()
{
    const KCellSet result = m_view.result();
    const KCollection<KPosition> columns = result.axes().item(kColumnAxis).positions();
    for (int index = 0; index < columns.count(); ++index) {
        const QString caption = columns.item(index).members().item(0).caption();
        if (!m_columns.contains(caption))
            m_columns.insert(caption, index);
    }
    if (m_periods.name.isEmpty())
        return;
    const KCollection<KPosition> rows = result.axes().item(kRowAxis).positions();
    for (int index = 0; index < rows.count(); ++index) {
        const QString caption = rows.item(index).members().item(0).caption();
        // A caption seen before is skipped ahead of the stripped index, so a period repeated at
        // another level does not count as a clash with itself.
        if (m_rows.contains(caption))
            continue;
        m_rows.insert(caption, index);
        const QString stripped = removeAmper(caption);
        const auto known = m_rowsWithoutAmpersands.constFind(stripped);
        if (known == m_rowsWithoutAmpersands.cend())
            m_rowsWithoutAmpersands.insert(stripped, index);
        else
            m_rowsWithoutAmpersands.insert(stripped, -1);
    }
}

std::optional<CubeValue> CubeValueLookup::valueFor(const CellCoordinates& coordinates)
{
    return valueWith([&](const Slot& slot) -> const QString* {
        const DataCell* coordinate = coordinates.of(slot.name);
        return coordinate ? &coordinate->memberCaption : nullptr;
    });
}

void CubeValueLookup::useDimensionOrder(const QStringList& dimensions)
{
    const auto place = [&](Slot& slot) {
        // Resets the slot and stops at the first name that matches in any letter case. A slot left
        // at -1 makes the lookup by members give nothing, since that dimension then has no
        // caption.
        slot.at = -1;
        for (qsizetype index = 0; index < dimensions.size() && slot.at < 0; ++index)
            if (dimensions[index].compare(slot.name, Qt::CaseInsensitive) == 0)
                slot.at = int(index);
    };
    place(m_measures);
    place(m_periods);
    for (Filter& filter : m_filters)
        place(filter.slot);
}

std::optional<CubeValue> CubeValueLookup::valueFor(const std::vector<Member*>& members)
{
    // Held here, so that the pointers handed out stay good until the value is read.
    std::vector<QString> captions(members.size());
    return valueWith([&](const Slot& slot) -> const QString* {
        if (slot.at < 0 || std::size_t(slot.at) >= members.size() || !members[std::size_t(slot.at)])
            return nullptr;
        QString& caption = captions[std::size_t(slot.at)];
        caption = members[std::size_t(slot.at)]->caption();
        return &caption;
    });
}

template <typename CaptionOf>
std::optional<CubeValue> CubeValueLookup::valueWith(const CaptionOf& captionOf)
{
    const std::optional<int> column = columnFor(captionOf(m_measures));
    const std::optional<int> row = m_periods.name.isEmpty() ? 0 : rowFor(captionOf(m_periods));
    // The column and row are tested first, so an unknown measure or period never costs a re-query.
    if (!column || !row || !placeFilters(captionOf))
        return std::nullopt;
    // The result is fetched after placeFilters, which may have refreshed the view. The column
    // index comes first.
    KCell cell = m_view.result().cells().item(*column, *row);
    CubeValue value{std::move(cell.formattedValue), cell.value};
    if (value.text.isEmpty())
        return std::nullopt;
    return value;
}

template <typename CaptionOf>
bool CubeValueLookup::placeFilters(const CaptionOf& captionOf)
{
    struct Change {
        Filter* filter;
        const KMember* member;
    };
    // Changes are collected before any is applied. If Region would move from East to West but the
    // Product asked for is unknown, the return below leaves Region at East in both the view and
    // currentCaption.
    std::vector<Change> changes;
    for (Filter& filter : m_filters) {
        const QString* caption = captionOf(filter.slot);
        if (!caption)
            return false;
        if (*caption == filter.currentCaption)
            continue;
        const auto found = filter.members.constFind(*caption);
        if (found == filter.members.cend())
            return false;
        // These pointers reach into m_filters and the filter's member hash, so neither may be
        // altered until the changes are applied.
        changes.push_back({&filter, &*found});
    }
    if (changes.empty())
        return true;
    for (const Change& change : changes) {
        KMemberList members = m_definition->newMemberList();
        members.add(*change.member);
        change.filter->viewDimension.setCurrentMembers(members);
        change.filter->currentCaption = change.member->caption();
    }
    // One refresh serves all the changed filters together.
    m_view.refresh();
    ++m_requeries;
    return true;
}

std::optional<int> CubeValueLookup::columnFor(const QString* measure) const
{
    if (!measure)
        return std::nullopt;
    const auto found = m_columns.constFind(*measure);
    return found == m_columns.cend() ? std::nullopt : std::optional(*found);
}

std::optional<int> CubeValueLookup::rowFor(const QString* period) const
{
    if (!period)
        return std::nullopt;
    // The exact caption must be tried first: with both "R&D" and "RD" in the cube, the stripped
    // index holds only -1 for them.
    if (const auto exact = m_rows.constFind(*period); exact != m_rows.cend())
        return *exact;
    const auto stripped = m_rowsWithoutAmpersands.constFind(removeAmper(*period));
    if (stripped == m_rowsWithoutAmpersands.cend() || *stripped < 0)
        return std::nullopt;
    return *stripped;
}

} // namespace quorlin
