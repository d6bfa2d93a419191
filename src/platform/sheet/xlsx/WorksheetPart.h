#pragma once

#include "platform/sheet/WorkbookData.h"

#include <atomic>
#include <map>
#include <string>

namespace quorlin {

class ZipPackage;

/// What a worksheet needs of the workbook that holds it, and the counts it adds to. The sheets of a
/// workbook share one context, which they may read on several threads at once.
struct WorksheetContext {
    std::size_t sharedStringCount = 0;
    std::size_t styleCount = 1;
    bool date1904 = false;
    /// The cells read so far in the whole workbook, against a bound that keeps memory in check. A sheet
    /// adds its cells in batches, so the bound holds to within a batch a sheet.
    std::atomic<std::size_t> cellCount = 0;
    /// The characters of the formulas read so far in the whole workbook, shared ones counted in each cell
    /// they fill, against a bound of their own: a file can share one long formula over a million cells.
    std::atomic<std::size_t> formulaLength = 0;
};

/// What a sheet gives the workbook besides its SheetData.
struct WorksheetSummary {
    /// Some formula cell has no stored result: the file was written by a program that does not calculate.
    bool formulasWithoutValues = false;
    /// The strings that the sheet adds after the shared strings: inline strings, string results and
    /// error values, in the order of the cells that hold them. A Text or Error cell whose string index is
    /// `sharedStringCount + i` holds `strings[i]` until the workbook appends these to its own.
    std::vector<QString> strings;
    /// The index into `strings` of each error value, which a sheet keeps once however many cells hold
    /// it; the workbook keeps it once for all its sheets.
    std::map<std::string, std::uint32_t, std::less<>> errorStrings;
};

/// Reads a worksheet's cells, formulas (shared ones expanded for each cell), columns, rows, merged cells
/// and active cell into `sheet`, whose name must be set. Throws Refusal for a cell beyond the sheet's
/// limits or an index beyond the shared strings or styles, or ParseStopped when the package says so.
WorksheetSummary readWorksheetPart(ZipPackage& package, const std::string& part, WorksheetContext& context,
                                   SheetData& sheet);

} // namespace quorlin
