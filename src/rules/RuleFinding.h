#pragma once

#include "rules/Rule.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quorlin {

class ExaminationProgress;
struct SharedState;

/// Finds the rules of one report sheet: every formula cell of its report range whose value is a number
/// becomes a rule whose target is the cell's coordinates and whose operands are the formula's tokens in
/// order. A referenced cell becomes its coordinates when it holds a number inside the report range of one
/// of the chosen sheets and the labels of its own sheet give it a member of every dimension; any other
/// referenced cell goes in as the value it holds (a number in full, a text as a string literal, TRUE or
/// FALSE), and an empty one adds nothing, so that a spacer row inside a summed range is not counted. As
/// the spreadsheet's functions do, a range of several cells passes over its texts and truth values except
/// inside COUNTA. A single empty cell counts as 0; a range whose cells add nothing is the empty set.
///
/// A formula cell gives no rule when its labels do not give it a member of every dimension, or when its
/// formula holds what no calculation can say: an error value, a reference to another workbook or to
/// several sheets, a name that names no range, a referenced error value. Such a cell is then left for
/// the check to show rather than computed wrongly.
///
/// The sheet must be the active sheet of the active workbook; the labels of another chosen sheet are
/// read by activating it for a moment, and the sheet is active again afterwards. Adds one progress line,
/// `sheetName` " - Finding Rules - " percent "%  (" count " rules)". With the debug switch on, replaces
/// "step1.txt" by the text form of the sheet's rules. Appends the rules to `foundRules` and returns how
/// many it holds then. Throws Error when there is no workbook or no cube, or the diagnostic file cannot be
/// written; rules appended by then stay.
int aFindRules(SharedState& state, const QString& sheetName, const QStringList& chosenSheets,
               std::vector<Rule>& foundRules, ExaminationProgress& progress);

/// The name under which a formula of the cube calls a spreadsheet function: AVERAGE is AVG and IF is IIF,
/// in any letter case; a "_xlfn." or "_xlws." prefix is dropped; other names stay as they are written, so
/// that one the cube does not know is named by the build.
QString excelFunctionToMDX(const QString& theExcelFunction);

/// The function that SUBTOTAL's function number stands for: 1 AVG, 2 and 3 COUNT, 4 MAX, 5 MIN,
/// 6 PRODUCT, 7 STDDEV, 8 STDDEVP, 9 SUM, 10 VAR, 11 VARP, and 101 to 111 the same as 1 to 11 (they leave
/// out hidden rows, which a cube does not have). Empty for any other text.
QString subtotalFunction(const QString& functionNumber);

} // namespace quorlin
