#pragma once

#include "platform/sheet/Range.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quorlin {

class Cube;
class Dimension;
class Workbook;

/// What the worksheet picker decides apart from its window: which dimension a capture is for, which sheets
/// it lists and preselects, whether the dimension may make its members from the sheet names, and which
/// selections in the spreadsheet it takes as a member range. The picker calls these when it is first shown,
/// on OK and on each selection in the spreadsheet.

/// The dimension that a capture names: 1 the measures, 2 the time dimension, 3 `aDim`; null for any other
/// number, or when the cube has no such dimension.
Dimension* capturedDimension(const Cube* cube, int selectedDim, Dimension* aDim);

struct SheetEntry {
    QString name;
    bool selected = false;

    friend bool operator==(const SheetEntry&, const SheetEntry&) = default;
};

/// The shown sheets of the workbook, of every kind, in workbook order; an entry is selected when `chosen`
/// holds its name exactly or when it is the workbook's active sheet.
std::vector<SheetEntry> listedSheets(const Workbook& workbook, const QStringList& chosen);

/// Whether another dimension of the cube, told apart by name, already makes its members from sheet names:
/// at most one may.
bool sheetNamesUsedElsewhere(const Cube& cube, const Dimension& dimension);

/// Whether the workbook has a sheet of exactly that name, letter case included, hidden sheets too.
bool hasSheetNamed(const Workbook& workbook, const QString& sheetName);

/// Whether a selection can be a member range: it spans a single row or a single column (a single cell
/// does both).
bool isMemberSelection(const Range& target);

} // namespace quorlin
