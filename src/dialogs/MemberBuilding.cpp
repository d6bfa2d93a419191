/*
 * Turns sheet names, or the used cells of a dimension's ranges, into members of its first
 * hierarchy. buildMembers checks the source, clears the hierarchy for a new list and feeds one
 * label at a time to a Builder, which filters, cleans and adds it. The Builder carries the running
 * number and the stop flag from label to label. A stop ends the build quietly and keeps the
 * members added so far.
 */
#include "dialogs/MemberBuilding.h"

#include "foundation/AddressString.h"
#include "foundation/IllegalCharacters.h"
#include "foundation/SharedState.h"
#include "foundation/TrimBlanks.h"
#include "platform/cube/Cube.h"
#include "platform/cube/Dimension.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <memory>

namespace quorlin {
namespace {

// No application, no active workbook and no such sheet all end in the same error.
Worksheet* sheetNamed(const SharedState& state, const QString& name)
{
    Workbook* workbook = state.excelApp ? state.excelApp->activeWorkbook() : nullptr;
    Worksheet* sheet = workbook ? workbook->sheet(name) : nullptr;
    if (!sheet)
        throw Error("MemberBuilding", QString("The worksheet %1 is not open.").arg(name));
    return sheet;
}

class Builder {
public:
    Builder(Dimension& dimension, Hierarchy& hierarchy, Prompts& prompts)
        : m_dimension(dimension), m_hierarchy(hierarchy), m_prompts(prompts)
    {
    }

    bool stopped() const { return m_stopped; }
    void startSheet() { m_orderNumber = 1; }

    /// One label. `numbered` is false for a sheet name, which takes no running number.
    void take(const QString& text, bool numbered)
    {
        // A label that already names a member is skipped here and, like a blank one below, uses up
        // no number.
        if (m_stopped || !m_hierarchy.membersNamed(text).empty())
            return;
        const QString trimmed = trimBlanks(text);
        if (trimmed.isEmpty())
            return;
        auto member = std::make_unique<Member>(removeIllegalChars(trimmed), trimmed);
        member->setNew(true);
        const bool measures = m_dimension.dimensionType() == DimensionType::Measures;
        // Made before the name is checked, so a refused first member still leaves the level behind.
        if (!measures && m_hierarchy.levelCount() == 0)
            m_hierarchy.addLevel(std::make_unique<Level>("All " + m_dimension.name()));
        const QString usedIn = m_dimension.cube() ? m_dimension.cube()->memberNameUsedIn(member->name()) : "";
        Member* added = nullptr;
        if (!usedIn.isEmpty()) {
            m_prompts.inform("Name " + member->name() + " already used in " + usedIn, "Error");
        } else {
            // No level is made for measures above, so without an existing one `first` is null and
            // the build stops.
            Level* first = m_hierarchy.level(1);
            added = first ? first->addMember(std::move(member)) : nullptr;
            if (!added) {
                m_stopped = true;
                return;
            }
        }
        // A refused name uses up its number too.
        if (measures && numbered) {
            if (added)
                added->setOrderNumber(m_orderNumber);
            ++m_orderNumber;
        }
    }

private:
    Dimension& m_dimension;
    Hierarchy& m_hierarchy;
    Prompts& m_prompts;
    int m_orderNumber = 1;
    // Never reset: the cell loop has no early exit, so take returns at once for the cells that
    // remain.
    bool m_stopped = false;
};

} // namespace

BuildOutcome buildMembers(const SharedState& state, Dimension& dimension, MemberList list, Prompts& prompts)
{
    // Refused before anything changes, so that "New list" keeps the members it cannot replace.
    if (!dimension.useSheetNames() && dimension.sheetRangeCount() == 0) {
        prompts.error(noRangeMessage);
        return BuildOutcome::NoRange;
    }
    Hierarchy* hierarchy = dimension.hierarchy(1);
    if (!hierarchy)
        throw Error("MemberBuilding", QString("The dimension %1 has no hierarchy.").arg(dimension.name()));
    // Otherwise new labels join the members already there.
    if (list == MemberList::New)
        hierarchy->clear();

    QStringList sheets = dimension.sheets();
    if (sheets.isEmpty() && !dimension.useSheetNames())
        sheets.append(dimension.sheetRange(1)->sheetName);

    Worksheet* activeBefore = state.excelApp ? state.excelApp->activeSheet() : nullptr;
    Builder builder(dimension, *hierarchy, prompts);
    for (const QString& sheetName : sheets) {
        if (builder.stopped())
            break;
        builder.startSheet();
        if (dimension.useSheetNames()) {
            builder.take(sheetName, false);
            continue;
        }
        Worksheet* sheet = sheetNamed(state, sheetName);
        sheet->activate();
        const auto own = dimension.sheetRangeFor(sheetName);
        // A sheet without a range of its own borrows the first one: with only B2:B9 recorded for
        // Jan, Feb is read at B2:B9 as well, its text coming from Feb.
        const QString address = own ? own->address : dimension.sheetRange(1)->address;
        stringToRange(state, address).forEachUsedCell([&](const Cell& cell) {
            builder.take(sheet->text({int(cell.row), int(cell.column)}), true);
        });
    }
    // The loop activates each sheet it reads, so the user's sheet is brought back, also after a
    // stop.
    if (activeBefore)
        activeBefore->activate();
    return BuildOutcome::Built;
}

} // namespace quorlin
