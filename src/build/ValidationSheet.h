#pragma once

#include <QPointer>
#include <QString>

namespace quorlin {

class Application;
class CalculatedCell;
class CellCoordinates;
class Cube;
class Prompts;
class ValidationProgress;
class Workbook;
class Worksheet;
struct SharedState;

/// The name of the copy of the report that the validation marks.
inline constexpr char validationSheetName[] = "DataValidationSheet";

/// How a validation ended. Only a completed run tells whether the report and the cube agree.
enum class ValidationOutcome {
    /// It could not run, or broke off: the cube could not be opened, the sheet has no report range, the
    /// labels are not located, the cube could not be read, or the user closed the report or its copy while
    /// events ran. `ValidationResult::message` says which.
    Failed,
    /// The user stopped it; the counts cover the cells before the stop.
    Stopped,
    /// Every cell of the report range was visited.
    Completed,
};

/// What a validation found. A result that no run filled in is a failed one.
struct ValidationResult {
    ValidationOutcome outcome = ValidationOutcome::Failed;
    /// Why it failed, for the user; empty otherwise.
    QString message;

    /// Cells of the report range visited, whether compared or not.
    qint64 processed = 0;
    /// Compared cells whose values agree.
    qint64 correct = 0;
    /// Compared cells whose cube value differs from the report's.
    qint64 goodErrors = 0;
    /// Figures without complete coordinates, and compared cells for which the cube holds no value.
    qint64 badErrors = 0;
    /// 100 × correct / (correct + errors); 0 before any cell counted.
    double percentage = 0;

    /// The copy of the report sheet, alone in a new workbook, that the run marked; null when the run failed
    /// before it copied or when the workbook has been closed since.
    QPointer<Workbook> validationWorkbook;
    QPointer<Worksheet> validationSheet;
    /// The user's workbook and sheet, active again after the run.
    QPointer<Workbook> reportWorkbook;
    QPointer<Worksheet> reportSheet;

    qint64 errors() const { return badErrors + goodErrors; }
    /// Completed, and every figure agrees: the only result that may be called free of errors.
    bool isClean() const { return outcome == ValidationOutcome::Completed && errors() == 0; }
};

/// Compares the report sheet `sheetName` of the active workbook with the cube built from it, cell by cell,
/// on a copy: the "Verify Data Coordinates" button, the calculation check and the result dialogs' Reload
/// and Revalidate run it once the cube has been built and loaded.
///
/// It copies the sheet into a new workbook, names the copy "DataValidationSheet", locates the sheet's
/// labels (`getDimLocations`), opens the built local cube (`localCubeFile` of `selectedApp` and the cube's
/// name) and visits every cell of the sheet's report range. A cell that holds a figure (`validateThisCell`)
/// and does not lie on a label row or column is compared: at its corrected coordinates when the user
/// corrected its address, else at those its labels give. Figures whose coordinates are incomplete count in
/// `badErrors` and stay unmarked. Every other figure is compared with the cube's value there
/// (`figuresAgree`), its copy loses the comment it had, and gets a hidden comment 300 points wide
/// (`ValidationComment`, with the formula of the enabled calculated cell that covers it) and a solid fill:
/// green (palette index 4) when they agree, orange (45) when they differ, red (3) when the cube holds no
/// value there. Other cells keep the copy's own fill and comments.
///
/// While it runs, screen updating is off, the wait cursor shows, and `wizardBusy` and `validationRunning`
/// are set; it sets `validationSheetName`. At the end, however it ends, the cube is released, those are
/// restored and the report workbook and sheet are active again; the copy stays open behind them (see
/// followUpValidation). Failures come back as a Failed result, never as an exception of type Error.
ValidationResult compareReportWithCube(SharedState& state, const QString& sheetName,
                                       ValidationProgress& progress);

/// The enabled calculated cell that covers the cube cell of these coordinates, whose formula the cell's
/// validation comment names and which the calculation check's Edit Rule edits; null when none does.
/// A coordinate whose member the cube does not hold matches no calculation that pins its dimension.
CalculatedCell* coveringCalculation(const Cube& cube, const CellCoordinates& coordinates);

/// Closes the workbook without saving it and without a prompt, giving the spreadsheet's alerts back the
/// setting they had.
void closeWorkbookQuietly(Workbook& workbook);

/// The result dialogs' Close, Reload and Revalidate: when the active sheet is a copy that a validation
/// marked, closes its workbook quietly; any other active sheet stays open. Throws Error without the
/// spreadsheet.
void closeActiveValidationCopy(Application* excelApp);

/// What the caller shows after the follow-up.
enum class ValidationDisplay {
    /// Nothing more: the copy has been closed, or a result dialog that asked for the run shows it.
    Nothing,
    /// The copy is active: open the result dialog on it (the data verification dialog after a data check,
    /// the calculation validation dialog after a calculation check).
    ResultDialog,
};

/// Ends a validation run for the user, once compareReportWithCube has returned. `dataOnly` tells a data
/// check from a calculation check; `revalidate` that a result dialog asked for the run and stays open.
///
///   Failed     says why in an error box titled "Data Validation", closes the copy, and shows nothing.
///   revalidate activates the copy and shows nothing more.
///   Stopped, or a completed run with errors: activates the copy and asks for the result dialog.
///   clean      asks whether to see the result anyway: Yes as with errors; No closes the copy unsaved,
///              without a prompt, and leaves the report sheet active.
/// A stopped or failed run never gets the question that a clean one gets.
ValidationDisplay followUpValidation(Prompts& prompts, ValidationResult& result, bool dataOnly,
                                     bool revalidate);

} // namespace quorlin
