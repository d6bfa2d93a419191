#pragma once

#include <QJsonObject>
#include <QStringList>

namespace quorlin {

class Workbook;
struct SharedState;

/// What the built cube answers for each figure of the sheets' report ranges, read through a connection of
/// its own to the local cube file: by sheet, then by cell address ("B5"), the cube's number there, its text
/// when it holds no number, or null when it holds nothing there or the cell has no complete coordinates.
/// A figure is a cell that holds a number, or a text that reads as one, off the sheet's label rows and
/// columns, as the data check counts them. Every figure is listed, each null, when the cube file cannot be
/// opened. The sheets of the report are made active in turn; the shared state's label locations are those
/// of the last one afterwards. Throws Error when the report has no such sheet or there is no cube.
QJsonObject readBackValues(SharedState& state, Workbook& report, const QStringList& sheets);

} // namespace quorlin
