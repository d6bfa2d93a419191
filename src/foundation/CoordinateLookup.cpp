/*
 * Finds, for a report cell, the member that each cube dimension contributes. Both kinds of lookup
 * begin with startLookUp, which picks the label sheet and sizes the per-dimension store that
 * rememberedFor then indexes. Each dimension is answered from the sheet name or from the label
 * line at its recorded location. One kind returns paths and captions; the other turns those paths
 * into member pointers, cached for one cube revision. Failures are thrown as Error inside
 * runShared, which decides what the caller gets.
 */
#include "foundation/CoordinateLookup.h"

#include "foundation/ErrorPath.h"
#include "foundation/LabelLine.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Error.h"

#include <QPointer>

#include <cstdint>
#include <optional>
#include <utility>

namespace quorlin {
namespace {

const char* const source = "getCoordsForCellFast";

std::optional<LabelMatch> firstMemberNamed(const Hierarchy& hierarchy, const QString& name)
{
    const std::vector<Member*> members = hierarchy.membersNamed(name);
    if (members.empty())
        return std::nullopt;
    // The cell stays at its default because the match comes from a name and not from a label on
    // the sheet.
    return LabelMatch{members.front()->fullPathI(), members.front()->caption(), {}};
}

/// The labels lie on the active sheet of the workbook given, else of the active workbook.
Worksheet& labelSheetOf(const SharedState& state, Workbook* aWorkbook)
{
    Workbook* workbook = aWorkbook;
    // The active workbook stands in only for a null argument. A given workbook without an active
    // sheet is an error, not a reason to look elsewhere.
    if (!workbook && state.excelApp)
        workbook = state.excelApp->activeWorkbook();
    if (!workbook || !workbook->activeSheet())
        throw Error(source, "There is no active sheet to read the report's labels from.");
    return *workbook->activeSheet();
}

} // namespace

/// What the lookup read for one dimension: the member of the last sheet name, or its label line. Valid
/// for one hierarchy with one member count; the label line also for one sheet and location. The members
/// themselves, by label position, are valid for one revision of the cube besides, since only then is it
/// certain that none of them has gone.
struct CoordinateLookup::Remembered {
    Remembered(const Hierarchy& hierarchy, int memberCount) : hierarchy(hierarchy), memberCount(memberCount)
    {
    }

    bool isFor(const Hierarchy* other, int otherMemberCount) const
    {
        // The hierarchies are compared by address, without reading through the stored reference,
        // so the test does not depend on the remembered hierarchy still existing.
        return &hierarchy == other && memberCount == otherMemberCount;
    }

    std::optional<LabelMatch> sheetMember(const QString& sheetName)
    {
        // A name that matched no member is remembered too, as an empty match, so asking again for
        // the same sheet does not repeat the search.
        if (!sheetNameMember || sheetNameMember->first != sheetName)
            sheetNameMember.emplace(sheetName, firstMemberNamed(hierarchy, sheetName));
        return sheetNameMember->second;
    }

    LabelLine& labels(Worksheet& sheet, const DimensionLocation& location)
    {
        // The guarded pointer turns null when its sheet is destroyed, so a new sheet that happens
        // to get the same address is not taken for the old one.
        if (!labelLine || labelSheet.data() != &sheet || inRow != location.inRow || line != location.value) {
            labelSheet = &sheet;
            inRow = location.inRow;
            line = location.value;
            labelLine.emplace(sheet, hierarchy, inRow, line);
            // Label positions mean something else on the new line, so members cached by position
            // must go with the old one.
            forgetMembers();
        }
        return *labelLine;
    }

    Member* sheetMemberPointer(const Dimension& dimension, const QString& sheetName, std::uint64_t revision)
    {
        keepMembersOf(revision);
        if (!sheetNamePointer || sheetNamePointer->first != sheetName) {
            const auto match = sheetMember(sheetName);
            // The text match survives a change of revision, but the pointer is fetched anew from
            // its path.
            sheetNamePointer.emplace(sheetName, match ? dimension.memberByPath(match->member) : nullptr);
        }
        return sheetNamePointer->second;
    }

    Member* memberPointerAt(const Dimension& dimension, Worksheet& sheet, const DimensionLocation& location,
                            int position, std::uint64_t revision)
    {
        // This call and the next may both empty the cache, so they must come before its size is
        // looked at.
        LabelLine& line = labels(sheet, location);
        keepMembersOf(revision);
        // Positions count from 1 like sheet rows and columns; anything lower names no label and
        // must not become an index.
        if (position < 1)
            return nullptr;
        const auto at = std::size_t(position);
        // Both vectors grow together and slot 0 stays unused: position 7 on an empty cache makes
        // eight slots.
        if (at >= known.size()) {
            known.resize(at + 1);
            members.resize(at + 1);
        }
        // The flag is needed beside the pointer because null is a valid answer, meaning that no
        // label names a member there.
        if (!known[at]) {
            const auto match = line.memberAt(position);
            members[at] = match ? dimension.memberByPath(match->member) : nullptr;
            known[at] = true;
        }
        return members[at];
    }

    void keepMembersOf(std::uint64_t revision)
    {
        // A revision that differs in either direction drops the pointers, since any of them may
        // belong to a member that is gone.
        if (revision != membersRevision) {
            forgetMembers();
            membersRevision = revision;
        }
    }

    void forgetMembers()
    {
        known.clear();
        members.clear();
        sheetNamePointer.reset();
    }

    const Hierarchy& hierarchy;
    const int memberCount;
    std::optional<std::pair<QString, std::optional<LabelMatch>>> sheetNameMember;
    QPointer<Worksheet> labelSheet;
    bool inRow = false;
    int line = 0;
    std::optional<LabelLine> labelLine;
    /// By label position: whether it was asked for, and the member found there.
    std::vector<bool> known;
    std::vector<Member*> members;
    std::optional<std::pair<QString, Member*>> sheetNamePointer;
    std::uint64_t membersRevision = 0;
    /// Where in the shared state's locations the dimension's entry was found last.
    std::size_t locationIndex = 0;
};

CoordinateLookup::CoordinateLookup(SharedState& state) : m_state(state) {}

CoordinateLookup::~CoordinateLookup() = default;

CellCoordinates CoordinateLookup::getCoordsForCellFast(const QString& sheetName, const Range& cell,
                                                       bool highLightCoords, Workbook* aWorkbook)
{
    return runShared(m_state, [&] { return lookUp(sheetName, cell, highLightCoords, aWorkbook); });
}

Worksheet& CoordinateLookup::startLookUp(Workbook* aWorkbook)
{
    if (!m_state.theCube)
        throw Error(source, "There is no cube to find coordinates in.");
    Worksheet& labelSheet = labelSheetOf(m_state, aWorkbook);
    // Entries already made are kept when the count is unchanged. If the cube itself was exchanged,
    // rememberedFor notices it by the hierarchy.
    m_remembered.resize(std::size_t(m_state.theCube->dimensionCount()));
    return labelSheet;
}

CellCoordinates CoordinateLookup::lookUp(const QString& sheetName, const Range& cell, bool highLightCoords,
                                         Workbook* aWorkbook)
{
    if (!m_state.theCube)
        throw Error(source, "There is no cube to find coordinates in.");
    if (cell.isNull())
        throw Error(source, "No report cell was given to find the coordinates of.");
    Worksheet& labelSheet = startLookUp(aWorkbook);

    const Cube& cube = *m_state.theCube;
    const CellAddress at = cell.firstCell();
    std::vector<DataCell> unresolved;
    std::vector<DataCell> resolved;
    std::vector<CellRect> highlight{CellRect::of(at)};
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const Dimension& dimension = *cube.dimension(index);
        DataCell coordinate{QString(), dimension.name(), QString()};
        const auto match = memberFor(index, labelSheet, at, sheetName);
        if (!match) {
            // An unresolved coordinate keeps its empty member and caption and carries just the
            // dimension's name.
            unresolved.push_back(std::move(coordinate));
            continue;
        }
        coordinate.member = match->member;
        coordinate.memberCaption = match->caption;
        resolved.push_back(std::move(coordinate));
        // A sheet-name match has no label cell, so adding its default cell would select something
        // unrelated.
        if (!dimension.useSheetNames())
            highlight.push_back(CellRect::of(match->cell));
    }
    if (highLightCoords)
        select(highlight);
    // If the second of three dimensions A, B and C is unresolved, the result reads B, A, C.
    unresolved.insert(unresolved.end(), std::make_move_iterator(resolved.begin()),
                      std::make_move_iterator(resolved.end()));
    return CellCoordinates(std::move(unresolved));
}

std::vector<Member*> CoordinateLookup::membersOf(const QString& sheetName, CellAddress cell,
                                                 Workbook* aWorkbook)
{
    std::vector<Member*> members;
    membersOf(sheetName, cell, members, aWorkbook);
    return members;
}

void CoordinateLookup::membersOf(const QString& sheetName, CellAddress cell, std::vector<Member*>& members,
                                 Workbook* aWorkbook)
{
    members.clear();
    const bool found = runShared(m_state, [&] {
        Worksheet& labelSheet = startLookUp(aWorkbook);
        const Cube& cube = *m_state.theCube;
        members.reserve(std::size_t(cube.dimensionCount()));
        for (int index = 1; index <= cube.dimensionCount(); ++index) {
            const Dimension& dimension = *cube.dimension(index);
            Remembered& remembered = rememberedFor(dimension, index);
            if (dimension.useSheetNames()) {
                // The revision is passed on each time, so a pointer from before a change to the
                // cube is not handed out.
                members.push_back(remembered.sheetMemberPointer(dimension, sheetName, cube.revision()));
                continue;
            }
            const DimensionLocation& location = locationOf(dimension, remembered);
            members.push_back(remembered.memberPointerAt(
                dimension, labelSheet, location, location.inRow ? cell.column : cell.row, cube.revision()));
        }
        return true;
    });
    // An error at a later dimension leaves the earlier members in the list. With two pushed and
    // the third failing, the caller would otherwise see a short list whose length fits no cube.
    if (!found)
        members.clear();
}

CoordinateLookup::Remembered& CoordinateLookup::rememberedFor(const Dimension& dimension, int index)
{
    const Hierarchy* hierarchy = dimension.hierarchy(1);
    if (!hierarchy)
        throw Error(source,
                    QString("The dimension %1 has no hierarchy to find members in.").arg(dimension.name()));
    auto& remembered = m_remembered[std::size_t(index - 1)];
    // A replaced entry loses everything at once: sheet-name match, label line, member pointers and
    // location index. References to the old entry end here.
    if (!remembered || !remembered->isFor(hierarchy, dimension.totalMemberCount()))
        remembered = std::make_unique<Remembered>(*hierarchy, dimension.totalMemberCount());
    return *remembered;
}

const DimensionLocation& CoordinateLookup::locationOf(const Dimension& dimension,
                                                      Remembered& remembered) const
{
    // Where it was found last time is where it mostly still is, under the name the cube spells.
    const std::vector<DimensionLocation>& all = m_state.dimensionLocations.all();
    // The index is a hint, checked for bounds and for the name, so a list that was refilled or
    // reordered merely leads to the search below.
    if (remembered.locationIndex < all.size() && all[remembered.locationIndex].dimension == dimension.name())
        return all[remembered.locationIndex];
    const DimensionLocation* location = m_state.dimensionLocations.of(dimension.name());
    if (!location)
        throw Error(source,
                    QString("The labels of the dimension %1 have not been located on the report sheet.")
                        .arg(dimension.name()));
    // The subtraction holds only because the pointer found lies inside this same vector.
    remembered.locationIndex = std::size_t(location - all.data());
    return *location;
}

std::optional<LabelMatch> CoordinateLookup::memberFor(int index, Worksheet& labelSheet, CellAddress cell,
                                                      const QString& sheetName)
{
    const Dimension& dimension = *m_state.theCube->dimension(index);
    Remembered& remembered = rememberedFor(dimension, index);
    if (dimension.useSheetNames())
        return remembered.sheetMember(sheetName);
    const DimensionLocation& location = locationOf(dimension, remembered);
    // For the report cell in row 9, column 3, a dimension labelled along row 4 is read at position
    // 3, and one labelled down column 1 at position 9.
    return remembered.labels(labelSheet, location).memberAt(location.inRow ? cell.column : cell.row);
}

void CoordinateLookup::select(const std::vector<CellRect>& areas) const
{
    // The addresses are those of the label sheet, selected on whichever sheet the user sees.
    Worksheet* active = m_state.excelApp ? m_state.excelApp->activeSheet() : nullptr;
    // Without an active sheet the highlight is skipped quietly and the coordinates are still
    // returned.
    if (active)
        Range(active, areas).select();
}

CellCoordinates getCoordsForCellFast(SharedState& state, const QString& sheetName, const Range& cell,
                                     bool highLightCoords, Workbook* aWorkbook)
{
    // The temporary lookup lasts for this one call, so labels are read afresh each time; for many
    // cells, keep one CoordinateLookup instead.
    return CoordinateLookup(state).getCoordsForCellFast(sheetName, cell, highLightCoords, aWorkbook);
}

} // namespace quorlin
