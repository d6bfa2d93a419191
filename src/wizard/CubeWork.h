#pragma once

#include "build/CubeBuild.h"
#include "build/CubeSave.h"
#include "build/ValidationSheet.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace quorlin {

class CalculatedCell;
class FrmCalcValidation;
class FrmDataLoadProgress;
class FrmDataVerification;
class Prompts;
class ReportRangePanel;
class SavePage;
class WizardCallbacks;
struct SharedState;
struct WizardFields;

/// The builds, loads and checks of the cube that the data, rules and save pages and the result dialogs
/// start, with the dialogs that show them: the load's progress (made on first use and kept), the check's
/// progress (one for each run) and the data verification dialog (one at a time). The control's public
/// createCube, loadTheData and createValidationSheet are these; none of them sets `wizardBusy` but the
/// check itself, which sets it while it compares. Each throws Error for an unexpected failure, for the
/// caller's error path.
class CubeWork {
public:
    /// `savePage` gives the cube name as the user typed it; `dialogParent` owns the dialogs;
    /// `minimizeForm` puts the wizard's window away before a result dialog opens.
    CubeWork(SharedState& state, Prompts& prompts, WizardFields& fields, WizardCallbacks& control,
             SavePage& savePage, QWidget& dialogParent, std::function<void()> minimizeForm);
    ~CubeWork();
    CubeWork(const CubeWork&) = delete;
    CubeWork& operator=(const CubeWork&) = delete;

    /// The control's createCube: the request's names and flags are the wizard's own.
    CubeBuildResult build(CubeBuildRequest request);
    bool loadTheData(const QString& sheetName, bool loadParents, bool loadFormulaCells);

    /// The data check builds under a name: a blank name box gets "Untitled".
    void nameUntitledWhenBlank();
    /// Builds the cube from an emptied fact table holding the active sheet `sheetName`: for the data check
    /// (and Reload Data) its figures, typed or calculated in the report, without the cube's calculations;
    /// otherwise the typed figures alone, with the calculations. True when it was built and the load was
    /// not stopped.
    bool buildForCheck(const QString& sheetName, bool dataCheck);
    /// Reload Data: the active workbook's sheet of that name is made active and built for the data check,
    /// `wizardBusy` set meanwhile. False at once while the wizard is busy.
    bool reloadData(const QString& sheetName);

    /// Compares the active report sheet with the built cube (see compareReportWithCube) and follows it up
    /// (see followUpValidation): the data verification dialog, or the calculation validation dialog after
    /// a calculation check, opens on the copy when the check found something or the user wants to see its
    /// clean result; with `revalidate` the open dialog only takes the new percentage. Every run, a result
    /// dialog's Reload Data and Revalidate included, marks its verdict beside the sheet in the list of its
    /// kind (see `showVerdictsIn`). Answers the failing cells and sets both counts.
    long createValidationSheet(const QString& sheetName, bool dataOnly, bool revalidate, long& badErrors,
                               long& goodErrors);
    /// The sheet list that shows the verdicts of the data checks, or of the calculation checks; called by
    /// the panel whenever it lists the sheets anew.
    void showVerdictsIn(bool dataCheck, ReportRangePanel& panel);
    /// The pages list the sheets of the active workbook. When that is the copy of the last check, which its
    /// result dialog keeps open, the report's own workbook is made active again in its place, the copy
    /// staying open behind it.
    void activateReportWorkbook();
    /// What the last check found; a failed result before any check.
    const ValidationResult& lastValidation() const { return m_lastValidation; }

    /// The save page's Build (see saveAndBuildCube), from the page's boxes; sets `existingCube` after a
    /// creation, `cubeDataLoaded` once a sheet's load walked its cells, and ticks "Initialize Cube" when
    /// the build made the cube afresh.
    bool buildFromSavePage();
    /// The save page's build for a request made elsewhere, the free-form editor's: the wizard's own part of
    /// the request (the existing cube, the stop request) is filled in, and the wizard's state follows the
    /// outcome as after the save page's.
    CubeSaveResult saveAndBuild(CubeSaveRequest request);

    /// How the calculation validation dialog's Edit Rule edits a cell, modal; set by the control.
    std::function<void(CalculatedCell&)> editRule;

    /// Null when it is not open, also when it has closed and waits to be deleted.
    FrmDataVerification* dataVerificationDialog() const;
    FrmCalcValidation* calcValidationDialog() const;
    /// Closes every dialog of these; the wizard ends.
    void closeDialogs();

private:
    FrmDataLoadProgress& dataLoadProgress();
    void openDataVerification(const QString& sheetName);
    void openCalcValidation(const QString& sheetName);

    SharedState& m_state;
    Prompts& m_prompts;
    WizardFields& m_fields;
    WizardCallbacks& m_control;
    SavePage& m_savePage;
    QWidget& m_dialogParent;
    std::function<void()> m_minimizeForm;
    FrmDataLoadProgress* m_dataLoadProgress = nullptr;
    /// Deletes itself when it closes.
    QPointer<FrmDataVerification> m_dataVerification;
    QPointer<FrmCalcValidation> m_calcValidation;
    QPointer<ReportRangePanel> m_dataVerdicts;
    QPointer<ReportRangePanel> m_calcVerdicts;
    ValidationResult m_lastValidation;
};

} // namespace quorlin
