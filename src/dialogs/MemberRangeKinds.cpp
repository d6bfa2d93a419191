/*
 * Holds the constant table of dialog kinds and answers which row a kind has and what a selection
 * writes to its range box. The rows last as long as the program, so a dialog can keep a reference
 * to its own.
 */
#include "dialogs/MemberRangeKinds.h"

#include <array>

namespace quorlin {
namespace {

// Texts as the users know them; the multi-sheet captions of members and periods have no blank before
// their dots.
constexpr std::array<MemberRangeKindInfo, 6> kinds{{
    {"frmMeasures", "frmGetExcelRangeMeasures", "Select Measures ...", DimensionType::Measures, true,
     FormTypes::ftMeasures, &WizardCallbacks::restoreMeasures},
    {"frmTime", "frmGetExcelRangeTime", "Select Periods...", DimensionType::Time, true, FormTypes::ftTime,
     &WizardCallbacks::restoreTime},
    {"frmCategory", "frmGetExcelRangeOther", "Select Members...", DimensionType::Category, true,
     FormTypes::ftCategory, &WizardCallbacks::restoreCategory},
    {"frmMeasuresSingle", "frmGetExcelRangeMeasuresS", "Select Measures ...", DimensionType::Measures, false,
     FormTypes::ftMeasures, &WizardCallbacks::restoreMeasures},
    {"frmTimeSingle", "frmGetExcelRangeTimeS", "Select Periods ...", DimensionType::Time, false,
     FormTypes::ftTime, &WizardCallbacks::restoreTime},
    {"frmCategorySingle", "frmGetExcelRangeOtherS", "Select Members ...", DimensionType::Category, false,
     FormTypes::ftCategory, &WizardCallbacks::restoreCategory},
}};

} // namespace

// The enumerator's value is the row index, so both orders must match: TimeSingle is 4 and finds
// "frmTimeSingle". A value past 5 makes at() throw.
const MemberRangeKindInfo& memberRangeKind(MemberRangeKind kind)
{
    return kinds.at(static_cast<std::size_t>(kind));
}

BoxOnSelection boxOnSelection(const MemberRangeKindInfo& kind)
{
    // The layout is tested first, so single-sheet measures list all ranges and only the
    // multi-sheet measures kind gets the bare address.
    if (!kind.multiSheet)
        return BoxOnSelection::AllRanges;
    return isMeasures(kind) ? BoxOnSelection::Address : BoxOnSelection::Unchanged;
}

} // namespace quorlin
