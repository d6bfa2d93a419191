#pragma once

#include "foundation/Coordinates.h"
#include "foundation/LabelLine.h"
#include "platform/sheet/Range.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorlin {

class Dimension;
class Member;
class Workbook;
class Worksheet;
struct SharedState;

/// Turns a report cell into its cube coordinates: for every dimension of the cube, the member that the
/// report's labels give it. The data load, the validation and the rule examination ask it for every
/// cell they process, and the verification dialogs for the cell the user selects.
///
/// It does not search the sheet for labels: the orientation (`getDimLocations`) has put in the shared
/// state's `dimensionLocations` the row or column where each dimension's labels lie, and the lookup reads
/// the label at the cell's column in that row, or at the cell's row in that column. When that label names
/// no member of the dimension it steps back, left along the row or up the column, to the nearest label
/// that does. The dimension whose members are the sheet names takes the member named by `sheetName`.
/// Only a dimension's first hierarchy is searched, by name; the first member found wins.
///
/// A lookup remembers what it has read: each label row or column, once per dimension, with the member of
/// every label cell and the nearest naming label before each position (see `LabelLine`), and the member
/// of the last sheet name. A load or validation of one sheet, or the examination of one sheet's formulas,
/// therefore makes one CoordinateLookup after `getDimLocations` and asks it for all the sheet's cells. What
/// it remembers is tied to the label sheet, the dimension's hierarchy and member count and the location it
/// was read at, so new locations, another label sheet and added or removed members are read afresh; a
/// member renamed while a lookup lives is not noticed, so make a new lookup after editing members. The
/// free function below makes a lookup for a single cell.
class CoordinateLookup {
public:
    /// `state` must outlive the lookup.
    explicit CoordinateLookup(SharedState& state);
    ~CoordinateLookup();
    CoordinateLookup(const CoordinateLookup&) = delete;
    CoordinateLookup& operator=(const CoordinateLookup&) = delete;

    /// The coordinates of `cell` (its first cell), one per dimension of the cube: those that stayed
    /// unresolved first, then the resolved ones, each group in the cube's dimension order. Labels are read
    /// on the active sheet of `aWorkbook`, or of the active workbook when it is null, never on the cell's
    /// own sheet. With `highLightCoords` it then selects, on the active sheet, the cell followed by the
    /// label cells that resolved it in dimension order (the cell alone when no label did), which raises the
    /// selection events before it returns.
    ///
    /// No cube, no cell, no label sheet, or a dimension without a location in `dimensionLocations` (the
    /// orientation did not run for this sheet or failed before it) is an unexpected error: it takes the
    /// error path of the state's error context and gives empty coordinates, or is thrown as an Error when
    /// there is no error context.
    CellCoordinates getCoordsForCellFast(const QString& sheetName, const Range& cell,
                                         bool highLightCoords = false, Workbook* aWorkbook = nullptr);

    /// The same lookup for a caller that wants the members themselves rather than their paths and
    /// captions: one per dimension in the cube's dimension order, null where no label names one. It selects
    /// nothing. The members found at each label position are remembered as long as the cube's revision
    /// stays, so that a cell costs no text work once its labels have been read. On an error it gives an
    /// empty list, as getCoordsForCellFast gives empty coordinates.
    std::vector<Member*> membersOf(const QString& sheetName, CellAddress cell, Workbook* aWorkbook = nullptr);
    /// The same into `members`, which a caller that asks for many cells keeps from cell to cell.
    void membersOf(const QString& sheetName, CellAddress cell, std::vector<Member*>& members,
                   Workbook* aWorkbook = nullptr);

private:
    struct Remembered;

    /// The body of getCoordsForCellFast; throws Error when the cell cannot be looked up.
    CellCoordinates lookUp(const QString& sheetName, const Range& cell, bool highLightCoords,
                           Workbook* aWorkbook);
    /// Throws Error when there is no cube or no label sheet.
    Worksheet& startLookUp(Workbook* aWorkbook);
    /// What is remembered for `dimension`, the cube's dimension `index` (1-based), made afresh when it is
    /// stale.
    Remembered& rememberedFor(const Dimension& dimension, int index);
    /// The member of the cube's dimension `index` (1-based) for the report cell at `cell`.
    std::optional<LabelMatch> memberFor(int index, Worksheet& labelSheet, CellAddress cell,
                                        const QString& sheetName);
    /// Where the dimension's labels lie; throws Error when the orientation has not located them.
    const DimensionLocation& locationOf(const Dimension& dimension, Remembered& remembered) const;
    void select(const std::vector<CellRect>& areas) const;

    SharedState& m_state;
    /// By the dimension's index in the cube.
    std::vector<std::unique_ptr<Remembered>> m_remembered;
};

/// One lookup of one cell, with nothing remembered; the verification dialogs' selection handlers use it.
CellCoordinates getCoordsForCellFast(SharedState& state, const QString& sheetName, const Range& cell,
                                     bool highLightCoords = false, Workbook* aWorkbook = nullptr);

} // namespace quorlin
