#pragma once

#include "platform/sheet/WorkbookData.h"

#include <map>
#include <string>

namespace quorlin {

class ZipPackage;

/// What a worksheet needs of the workbook that holds it, and the strings it adds to the workbook.
struct WorksheetContext {
    /// WorkbookData::strings, the shared strings first; inline strings, string results and error values
    /// are added after them.
    std::vector<QString>& strings;
    std::size_t sharedStringCount = 0;
    std::size_t styleCount = 1;
    bool date1904 = false;
    /// The index into `strings` of each error value seen so far, so that each is kept once.
    std::map<std::string, std::uint32_t, std::less<>>& errorStrings;
    /// The cells read so far in the whole workbook, against a bound that keeps memory in check.
    std::size_t& cellCount;
    /// The characters of the formulas read so far in the whole workbook, shared ones counted in each cell
    /// they fill, against a bound of their own: a file can share one long formula over a million cells.
    std::size_t& formulaLength;
};

struct WorksheetSummary {
    /// Some formula cell has no stored result: the file was written by a program that does not calculate.
    bool formulasWithoutValues = false;
};

/// Reads a worksheet's cells, formulas (shared ones expanded for each cell), columns, rows, merged cells
/// and active cell into `sheet`, whose name must be set. Throws Refusal for a cell beyond the sheet's
/// limits or an index beyond the shared strings or styles.
WorksheetSummary readWorksheetPart(ZipPackage& package, const std::string& part, WorksheetContext& context,
                                   SheetData& sheet);

} // namespace quorlin
