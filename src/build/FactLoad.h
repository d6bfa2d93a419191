#pragma once

#include "build/LoadProgress.h"
#include "platform/sheet/Range.h"

#include <QString>

#include <memory>

namespace quorlin {

class FactWriter;
class Prompts;
struct SharedState;

/// How a load ended, and what it did.
struct LoadResult {
    /// A failure unless the load says otherwise, as after an error that the error path reported.
    LoadStatus status = LoadStatus::Failed;
    /// What the user was told of the failure; empty when nothing was said (no workbook is open, or the error
    /// path reported an error).
    QString message;
    /// The figures that this load wrote into the fact table.
    qint64 valuesWritten = 0;

    /// The cells were walked, to the end or until the user stopped the walk: the final build may follow,
    /// on the rows written so far.
    bool walked() const { return status != LoadStatus::Failed; }
};

/// The data load: it writes a report sheet's figures into the "Fact" table of the cube database, the cube's
/// name and ".OQF" in the folder of the state's `selectedApp`, between the builder's first and final runs.
/// Every numeric cell (as `validateThisCell` says) whose coordinates are all known becomes the value of its
/// measure's column in the row of its other members (see `FactWriter`); a cell whose labels are not all
/// found, an empty or non-numeric cell, and a cell of a parent member when `loadParents` is false (any
/// dimension, measures and periods included) are skipped without a word. A cell that the user corrected
/// takes its corrected coordinates (see `correctedCoordinates`) instead of its labels'.
///
/// Each sheet is written in one transaction. A walk that the user stops keeps the rows written before the
/// stop and counts as walked. A walk that loses its sheet (the user renamed it or closed its workbook while
/// events ran, or the name now finds a sheet of another workbook) keeps its rows too, but fails. Time grows
/// with the cells walked and the rows the table held before; nothing is limited to 16-bit counts.
///
/// Messages go to `prompts` as error boxes titled "Error"; the result's message repeats the text. The
/// caller clears its stop request before a load (the walk ends at once while it stays set), owns the
/// progress dialog and runs the load under its error path: an unexpected error (no cube, a lookup that
/// fails) is thrown, and the empty LoadResult that the error path then gives is a failure.

/// The wizard's loadTheData: loads the cells of the sheet's report range, its constants and, with
/// `loadFormulaCells`, its formula cells, after finding where the sheet's labels lie. Sets
/// `validationRunning` while it runs. Fails without a word when no workbook is open, and with a message when
/// a dimension has no member range at all or the report range holds no loadable cell. The sheet must be
/// the active one.
LoadResult loadSheetFigures(SharedState& state, Prompts& prompts, LoadProgress& progress,
                            const QString& sheetName, bool loadParents, bool loadFormulaCells);

/// Walks the cells of `theRange`, area by area and row by row, on the sheet named `sheetName`, and posts
/// each loadable figure, through a writer of its own. A null range walks nothing, shows no progress and
/// completes. Fails with a message when the cube database or its table cannot be written (nothing of that
/// sheet is kept then) and when the sheet is lost during the walk.
LoadResult loadFromSingleSheet(SharedState& state, Prompts& prompts, LoadProgress& progress,
                               const QString& sheetName, const Range& theRange, bool loadParents);

/// The same through `writer`, which the build's loads share so that the table is read once for all its
/// sheets: a load opens it when it is empty (a failure to open fails that load), and empties it when the
/// load fails, so that no later sheet is written after a failure. Each sheet still goes into a transaction
/// of its own. While it stands the writer holds the cube database, which nothing else may then open: the
/// caller destroys it before the final build.
LoadResult loadFromSingleSheet(SharedState& state, Prompts& prompts, LoadProgress& progress,
                               const QString& sheetName, const Range& theRange, bool loadParents,
                               std::unique_ptr<FactWriter>& writer);

/// The cells of the report range that a load walks: its constant cells, and with `loadFormulaCells` its
/// formula cells after them. Null when there are none, or for a null range.
Range loadableCells(const Range& reportRange, bool loadFormulaCells);

} // namespace quorlin
