/*
 * Checks a report sheet against the cube by copying the sheet, looking up the cube's value for
 * each figure and colouring the copied cell by the outcome. compareReportWithCube hands the work
 * to runComparison, which prepares the copy, the labels and the cube in that order before a
 * Comparison walks the range. The ValidationResult is passed down by reference and filled on the
 * way, so a run that breaks off still leaves its counts and the pointers to its copy.
 * followUpValidation then uses those pointers to show or close the copy.
 */
#include "build/ValidationSheet.h"

#include "build/CorrectedCoordinates.h"
#include "build/CubeValueLookup.h"
#include "build/FigureAgreement.h"
#include "build/ReportCells.h"
#include "build/ReportOrientation.h"
#include "build/ValidationComment.h"
#include "build/ValidationProgress.h"
#include "foundation/AddressString.h"
#include "foundation/CoordinateLookup.h"
#include "foundation/CubeFiles.h"
#include "foundation/FlagScope.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>
#include <set>
#include <vector>

namespace quorlin {
namespace {

constexpr int kGreen = 4;
constexpr int kOrange = 45;
constexpr int kRed = 3;
constexpr double kCommentWidth = 300;
// Milliseconds, as QElapsedTimer counts them, that must pass between two progress reports from
// count().
constexpr qint64 kProgressInterval = 20;
const QString kTitle = QStringLiteral("Data Validation");

/// Keeps the spreadsheet from repainting for its scope; on leaving, the report is active again.
class ScreenScope {
public:
    ScreenScope(Application& application, Worksheet* reportSheet)
        : m_application(application), m_reportSheet(reportSheet), m_wasUpdating(application.screenUpdating())
    {
        m_application.setScreenUpdating(false);
    }
    ~ScreenScope()
    {
        // The sheet may have been deleted during the scope, which the QPointer shows as null.
        // Activating it before updating is restored keeps the switch of sheets from being painted
        // separately.
        if (m_reportSheet)
            m_reportSheet->activate();
        // Puts back the setting found on entry rather than true, so a caller that had already
        // turned updating off keeps it off.
        m_application.setScreenUpdating(m_wasUpdating);
    }
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

private:
    Application& m_application;
    QPointer<Worksheet> m_reportSheet;
    bool m_wasUpdating;
};

// Throws the Error that compareReportWithCube turns into a Failed result; from
// closeActiveValidationCopy it reaches the caller.
[[noreturn]] void fail(const QString& text)
{
    throw Error("Data validation", text);
}

/// Asked whenever events have run, since the user may have closed a workbook meanwhile. A closed one
/// lingers until it is deleted, so its pointer alone does not tell.
bool isOpen(const QPointer<Worksheet>& sheet)
{
    return sheet && sheet->isOpen();
}

QString closedMessage()
{
    return QStringLiteral("The report or its copy was closed while the data was checked.");
}

/// The rows and columns that a dimension's labels run along; their cells are never figures to compare.
struct LabelLines {
    std::set<int> rows;
    std::set<int> columns;

    explicit LabelLines(const DimensionLocations& locations)
    {
        // A location in a row with value 5 puts 5 into rows, so every cell of row 5 is left out,
        // even a label that is itself a number.
        for (const DimensionLocation& location : locations.all())
            (location.inRow ? rows : columns).insert(location.value);
    }
    bool contain(CellAddress cell) const { return rows.contains(cell.row) || columns.contains(cell.column); }
};

/// One run over the report range; the counts go straight into the result.
class Comparison {
public:
    // The labels are taken from the state here, once, so getDimLocations must have run before a
    // Comparison is constructed.
    Comparison(SharedState& state, const QString& sheetName, ValidationProgress& progress,
               ValidationResult& result)
        : m_state(state),
          m_sheetName(sheetName),
          m_progress(progress),
          m_result(result),
          m_coordinates(state),
          m_labels(state.dimensionLocations)
    {
    }

    void run(const Range& reportRange, CubeValueLookup& lookup);

private:
    void compare(CellAddress cell, double reportValue, CubeValueLookup& lookup);
    CellCoordinates coordinatesOf(CellAddress cell);
    std::optional<QString> coveringFormula(const CellCoordinates& coordinates) const;
    void mark(CellAddress cell, const ValidationComment& comment) const;
    void count(qint64 processed);
    /// Ends the run as failed once the report or its copy has been closed.
    void failWhenClosed() const;

    SharedState& m_state;
    // A reference, like the state, progress and result: the caller's objects must outlive the run.
    const QString& m_sheetName;
    ValidationProgress& m_progress;
    ValidationResult& m_result;
    CoordinateLookup m_coordinates;
    LabelLines m_labels;
    QElapsedTimer m_sinceProgress;
};

// Walks the areas one after another, and in each the cells the sheet stores, comparing those that
// hold a figure off the label lines. A closed workbook or an error from the lookup leaves by
// exception, so finished() is reached after a completed or stopped run but not after a failed one.
void Comparison::run(const Range& reportRange, CubeValueLookup& lookup)
{
    Worksheet& report = *reportRange.worksheet();
    QStringList dimensions;
    for (int index = 1; index <= m_state.theCube->dimensionCount(); ++index)
        dimensions << m_state.theCube->dimension(index)->name();
    lookup.useDimensionOrder(dimensions);
    m_progress.started(reportRange.count());
    m_sinceProgress.start();
    qint64 before = 0;
    // Set before the loop so that a stop can overwrite it; if an exception ends the run,
    // compareReportWithCube replaces it with Failed.
    m_result.outcome = ValidationOutcome::Completed;
    for (const CellRect& area : reportRange.areas()) {
        // Cells that the sheet does not hold are blank: they are counted, by their place in the area.
        for (const Cell& stored : report.cellsOfRows(area.top, area.bottom)) {
            const CellAddress cell = stored.address();
            // Cells are fetched by row, so those beside the area come along and must be dropped
            // here.
            if (stored.type == CellType::Empty || !area.contains(cell))
                continue;
            // Tested before the cell is compared, so the counts end with the cell before it. The
            // break leaves the inner loop, and the test after that loop leaves the outer one.
            if (m_progress.stopRequested()) {
                m_result.outcome = ValidationOutcome::Stopped;
                break;
            }
            // A label cell gets no figure but still goes on to count(), because progress measures
            // cells visited, not cells compared.
            const std::optional<double> figure =
                m_labels.contain(cell) ? std::nullopt : numericValue(report.value(cell));
            if (figure)
                compare(cell, *figure, lookup);
            // The position row by row within the area, plus the areas already done. In B3:D5, cell
            // C4 gives (4 - 3) * 3 + (3 - 2) + 1 = 5, which includes the blank cells passed over.
            count(before + qint64(cell.row - area.top) * area.columnCount() + (cell.column - area.left) + 1);
            failWhenClosed();
        }
        if (m_result.outcome == ValidationOutcome::Stopped)
            break;
        // Adds the whole area, so blank cells after the last stored one count too: with 10 cells
        // and the last stored at place 7, processed goes from 7 to 10. A stopped run breaks out
        // above and keeps its smaller count.
        before += area.cellCount();
        m_result.processed = before;
    }
    // Reported without the interval test, since count() may have held back the last figures.
    m_progress.progressed(m_result.processed, m_result.percentage);
    failWhenClosed();
    m_progress.finished();
}

void Comparison::failWhenClosed() const
{
    if (!isOpen(m_result.reportSheet) || !isOpen(m_result.validationSheet))
        fail(closedMessage());
}

// Finds the cube's value by one of two routes, then judges and marks the cell. A call that returns
// has raised exactly one of correct, goodErrors and badErrors, which keeps the percentage
// consistent.
void Comparison::compare(CellAddress cell, double reportValue, CubeValueLookup& lookup)
{
    ValidationComment comment;
    std::optional<CubeValue> cubeValue;
    // A single correction anywhere sends all cells of the run through the coordinates route, as
    // any of them might be the corrected one.
    if (m_state.correctedCoords && !m_state.correctedCoords->empty()) {
        const CellCoordinates coordinates = coordinatesOf(cell);
        if (coordinates.isEmpty() || !coordinates.isComplete()) {
            ++m_result.badErrors;
            return;
        }
        comment.formula = coveringFormula(coordinates);
        cubeValue = lookup.valueFor(coordinates);
    } else {
        // Without corrections the members themselves serve: no path or caption text per cell.
        Worksheet* report = m_result.reportSheet;
        const std::vector<Member*> members = m_coordinates.membersOf(m_sheetName, cell, report->workbook());
        // A null entry means that a dimension has no member for this cell, so there is no complete
        // cube cell to ask for.
        if (members.empty() || std::ranges::find(members, nullptr) != members.end()) {
            ++m_result.badErrors;
            return;
        }
        // calculatedCellFor wants pointers to const members, and a vector of plain pointers does
        // not convert to that, so the list is copied.
        const std::vector<const Member*> tuple(members.begin(), members.end());
        const CalculatedCell* covering = m_state.theCube->calculatedCellFor(tuple);
        comment.formula = covering ? std::optional(covering->formula()) : std::nullopt;
        cubeValue = lookup.valueFor(members);
    }
    if (!cubeValue) {
        comment.outcome = ValidationComment::Outcome::NoValue;
        ++m_result.badErrors;
    } else {
        comment.cubeText = cubeValue->text;
        // A value with blank text or without a number counts as a mismatch, not as a missing
        // value. The number is tested before figuresAgree reads it.
        const bool agree = !cubeValue->text.trimmed().isEmpty() && cubeValue->number &&
                           figuresAgree(reportValue, *cubeValue->number);
        comment.outcome = agree ? ValidationComment::Outcome::Equal : ValidationComment::Outcome::Mismatch;
        ++(agree ? m_result.correct : m_result.goodErrors);
    }
    mark(cell, comment);
}

// Starts from the coordinates that the labels give and lets a correction recorded for the cell
// replace them as a whole.
CellCoordinates Comparison::coordinatesOf(CellAddress cell)
{
    Worksheet* report = m_result.reportSheet;
    CellCoordinates lookedUp = m_coordinates.getCoordsForCellFast(
        m_sheetName, report->cells(cell.row, cell.column), false, report->workbook());
    if (std::optional<CellCoordinates> corrected = correctedCoordinates(m_state, cell, lookedUp))
        return *std::move(corrected);
    return lookedUp;
}

std::optional<QString> Comparison::coveringFormula(const CellCoordinates& coordinates) const
{
    const CalculatedCell* covering = coveringCalculation(*m_state.theCube, coordinates);
    return covering ? std::optional(covering->formula()) : std::nullopt;
}

void Comparison::mark(CellAddress cell, const ValidationComment& comment) const
{
    // The copy has the report's layout, so the same address names the same cell; the report itself
    // is not marked.
    const Range copy(m_result.validationSheet, CellRect::of(cell));
    // Replaces the comment that the report had there.
    copy.addComment(validationCommentText(comment), false, kCommentWidth);
    switch (comment.outcome) {
    case ValidationComment::Outcome::Equal:
        copy.setInteriorColorIndex(kGreen);
        break;
    case ValidationComment::Outcome::Mismatch:
        copy.setInteriorColorIndex(kOrange);
        break;
    case ValidationComment::Outcome::NoValue:
        copy.setInteriorColorIndex(kRed);
        break;
    }
}

void Comparison::count(qint64 processed)
{
    m_result.processed = processed;
    const qint64 judged = m_result.correct + m_result.errors();
    // The share is taken of judged cells, not of processed ones: 3 correct and 1 error give 100 /
    // 4 * 3 = 75, however many blanks were passed. Before the first judged cell the division is
    // skipped and the percentage stays 0.
    if (judged > 0)
        m_result.percentage = 100.0 / double(judged) * double(m_result.correct);
    if (m_sinceProgress.elapsed() >= kProgressInterval) {
        m_progress.progressed(m_result.processed, m_result.percentage);
        m_sinceProgress.restart();
    }
}

/// The report range of the sheet, on the report sheet, which is active.
Range reportRangeOf(const SharedState& state, const QString& sheetName)
{
    // The address is resolved against the active sheet, so the report sheet must be activated
    // before this call. It is checked for presence and validity first, so that each failure gets
    // its own message.
    const std::optional<DataRange> recorded = state.theCube->reportRange(sheetName);
    if (!recorded || recorded->address.isEmpty())
        fail(QStringLiteral("The sheet \"%1\" has no report range. Select its report range first.")
                 .arg(sheetName));
    if (!isValidRange(state, recorded->address))
        fail(QStringLiteral("The report range of the sheet \"%1\" is no range: %2")
                 .arg(sheetName, recorded->address));
    return stringToRange(state, recorded->address);
}

CubeValueLookup openCube(const SharedState& state)
{
    const Cube& cube = *state.theCube;
    const Dimension* measures = cube.measuresDimension();
    // Measures are required, whereas a cube without a time dimension is accepted and passes an
    // empty name.
    if (!measures)
        fail(QStringLiteral("The cube has no measures."));
    const Dimension* periods = cube.timeDimension();
    try {
        return CubeValueLookup(localCubeFile(state.selectedApp, cube.name()), measures->name(),
                               periods ? periods->name() : QString());
    } catch (const Error& error) {
        // Rethrows with a sentence that tells the user which step failed, keeping the original
        // description at the end.
        fail(QStringLiteral("The cube could not be opened to check the report against it. %1")
                 .arg(error.description()));
    }
}

void runComparison(SharedState& state, const QString& sheetName, ValidationProgress& progress,
                   ValidationResult& result)
{
    Application* application = state.excelApp;
    if (!application || !application->activeWorkbook())
        fail(QStringLiteral("No workbook is open."));
    if (!state.theCube)
        fail(QStringLiteral("There is no cube."));
    result.reportWorkbook = application->activeWorkbook();
    result.reportSheet = result.reportWorkbook->sheet(sheetName);
    if (!result.reportSheet)
        fail(QStringLiteral("The active workbook has no sheet \"%1\".").arg(sheetName));

    // The checks above throw before any flag, cursor or screen setting is touched. From here on
    // the scope objects undo their changes in reverse order, on return and on exception alike.
    const FlagScope running(state.validationRunning);
    const WaitCursor wait(application);
    const FlagScope busy(state.wizardBusy);
    const ScreenScope screen(*application, result.reportSheet);
    progress.connecting();
    // Events may have run while connecting, so the sheet is tested again before it is copied.
    if (!isOpen(result.reportSheet))
        fail(closedMessage());

    Worksheet* copy = result.reportSheet->copyToNewWorkbook();
    copy->setName(validationSheetName);
    // Recorded before the labels and the cube are dealt with, so that a failure in either still
    // leaves followUpValidation a copy to close.
    result.validationWorkbook = copy->workbook();
    result.validationSheet = copy;
    copy->cells(1, 1).select();

    result.reportSheet->activate();
    if (!getDimLocations(state, sheetName))
        fail(QStringLiteral("The labels of every dimension must be selected on the sheet \"%1\" before its "
                            "data can be checked.")
                 .arg(sheetName));
    // Declared after the scope objects and so destroyed before them: the cube is released while
    // the busy flags are still set.
    CubeValueLookup lookup = openCube(state);
    const Range reportRange = reportRangeOf(state, sheetName);
    Comparison(state, sheetName, progress, result).run(reportRange, lookup);
}

} // namespace

ValidationResult compareReportWithCube(SharedState& state, const QString& sheetName,
                                       ValidationProgress& progress)
{
    state.validationSheetName = sheetName;
    ValidationResult result;
    try {
        runComparison(state, sheetName, progress, result);
    } catch (const Error& error) {
        // The counts and workbook pointers gathered so far stay in the result. Exceptions of other
        // types are not caught here.
        result.outcome = ValidationOutcome::Failed;
        result.message = error.description();
    }
    return result;
}

CalculatedCell* coveringCalculation(const Cube& cube, const CellCoordinates& coordinates)
{
    std::vector<const Member*> members;
    // A path the cube cannot resolve still adds its entry, so the list keeps one place for each
    // coordinate.
    for (const DataCell& coordinate : coordinates.cells())
        members.push_back(cube.memberByPath(coordinate.member));
    return cube.calculatedCellFor(members);
}

void closeWorkbookQuietly(Workbook& workbook)
{
    Application* application = workbook.application();
    const bool alerts = application->displayAlerts();
    application->setDisplayAlerts(false);
    // Restores the alerts even when close() throws. The application was fetched beforehand, so the
    // guard does not need the workbook once it is closed.
    const auto alertsBack = qScopeGuard([&] { application->setDisplayAlerts(alerts); });
    workbook.close();
}

void closeActiveValidationCopy(Application* excelApp)
{
    if (!excelApp)
        fail(QStringLiteral("The spreadsheet is not available."));
    const Worksheet* active = excelApp->activeSheet();
    // A copy is recognised by the sheet name that runComparison gives it; without an active sheet
    // nothing happens.
    if (active && active->name() == QLatin1String(validationSheetName))
        closeWorkbookQuietly(*active->workbook());
}

ValidationDisplay followUpValidation(Prompts& prompts, ValidationResult& result, bool dataOnly,
                                     bool revalidate)
{
    const auto showCopy = [&] {
        if (result.validationSheet)
            result.validationSheet->activate();
    };
    const auto closeCopy = [&] {
        // Null when the run failed before copying or the user has closed the copy already; then
        // the active sheet is left as it is.
        if (!result.validationWorkbook)
            return;
        closeWorkbookQuietly(*result.validationWorkbook);
        if (result.reportSheet)
            result.reportSheet->activate();
    };

    if (result.outcome == ValidationOutcome::Failed) {
        closeCopy();
        prompts.error(result.message, kTitle);
        return ValidationDisplay::Nothing;
    }
    // A stopped run lands here even with no errors counted, because isClean() also requires
    // completion. A revalidation skips the question below even when clean.
    if (revalidate || !result.isClean()) {
        showCopy();
        return revalidate ? ValidationDisplay::Nothing : ValidationDisplay::ResultDialog;
    }
    const QString question =
        dataOnly
            ? QStringLiteral("The data validation process showed no errors.  Would you like to see the "
                             "data validation results anyway?")
            : QStringLiteral("The calculation validation process showed no errors.  Would you like to see "
                             "the calculation validation results anyway?");
    if (!prompts.ask(question, kTitle)) {
        closeCopy();
        return ValidationDisplay::Nothing;
    }
    showCopy();
    return ValidationDisplay::ResultDialog;
}

} // namespace quorlin
