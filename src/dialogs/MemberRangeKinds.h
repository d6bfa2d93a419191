#pragma once

#include "foundation/DialogPositions.h"
#include "foundation/WizardCallbacks.h"
#include "platform/cube/Dimension.h"

#include <QString>

namespace quorlin {

/// The six member range dialogs are one class, `MemberRangeDialog`; this table holds all that sets them
/// apart. The wizard picks a kind by the dimension it captures and by how many worksheets were chosen for
/// it: two or more take a multi-sheet kind, with a list of the sheets, fewer a single-sheet one.
enum class MemberRangeKind { Measures, Time, Category, MeasuresSingle, TimeSingle, CategorySingle };

struct MemberRangeKindInfo {
    /// The dialog's name, its objectName.
    const char* objectName;
    /// The module name under which the error path reports the dialog's procedures.
    const char* moduleName;
    const char* caption;
    /// Which dimension the dialog fills: measures and time are looked up in the cube on every use, a
    /// category dimension is handed in.
    DimensionType dimensionType;
    /// A list of the chosen sheets, one of which the user picks to select on.
    bool multiSheet;
    /// Where the dialog's place is remembered; a multi-sheet kind shares it with its single-sheet twin.
    FormTypes formType;
    /// What the dialog calls on the wizard, right after `restoreForm`, once the members are made.
    void (WizardCallbacks::*restoreKind)();
};

const MemberRangeKindInfo& memberRangeKind(MemberRangeKind kind);

/// Read from the table's dimension type and layout, so that the table says each difference once.
inline bool isMeasures(const MemberRangeKindInfo& kind)
{
    return kind.dimensionType == DimensionType::Measures;
}
/// The build buttons work only while a category dimension has a name.
inline bool buttonsNeedDimensionName(const MemberRangeKindInfo& kind)
{
    return kind.dimensionType == DimensionType::Category;
}
/// Whether a recorded selection writes the range box, and with what: the multi-sheet measures dialog shows
/// the selection's address, the single-sheet dialogs every recorded range, the others leave the box.
enum class BoxOnSelection { Unchanged, Address, AllRanges };
BoxOnSelection boxOnSelection(const MemberRangeKindInfo& kind);

} // namespace quorlin
