#pragma once

#include <vector>

class QListWidget;

namespace quorlin {

class Application;
class Worksheet;
struct SharedState;

/// The report's sheets as the data, rules and save pages list them.

/// The visible sheets of the spreadsheet's active workbook, in workbook order: worksheets alone, or sheets
/// of every kind, chart sheets too. None without an active workbook.
std::vector<Worksheet*> visibleSheets(const Application* excelApp, bool worksheetsOnly);

/// Fills `list` afresh with those sheets, each selected exactly when the cube has a report range for it.
/// Answers the row of the first selected entry, -1 when none is.
int listSheetsWithReportRanges(QListWidget& list, const SharedState& state, bool worksheetsOnly);

} // namespace quorlin
