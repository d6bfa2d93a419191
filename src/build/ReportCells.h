#pragma once

#include <QString>

#include <optional>

namespace quorlin {

class Application;
class Worksheet;
struct CellValue;

/// What the data load, the validation and the rules share about a report's cells and sheets.

/// The figure a report cell holds: its number, or the number that its text reads as (blanks around it,
/// a leading sign and thousands separators in their places allowed, as "1,250.5"). Nothing for an empty
/// cell, an error, a Boolean or any other text.
std::optional<double> numericValue(const CellValue& value);

/// Whether the cell holds a figure: not empty, and numeric as numericValue says. Its formula plays no part.
bool validateThisCell(const CellValue& value);

/// Whether the spreadsheet's active workbook has a sheet of exactly this name (case and blanks count);
/// false without an active workbook.
bool sheetExists(const Application* excelApp, const QString& sheetName);
/// The active workbook's sheet of exactly this name; null when there is none or no workbook is active.
Worksheet* reportSheet(const Application* excelApp, const QString& sheetName);
/// What the user is told when a report sheet that was listed has gone, or was renamed.
QString sheetNotFoundMessage(const QString& sheetName);

} // namespace quorlin
