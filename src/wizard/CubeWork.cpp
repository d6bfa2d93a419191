/*
 * Carries out the wizard's builds, loads and checks: each request is completed from the wizard's
 * own state, handed to the build functions, and its outcome is copied back into `m_fields`. A
 * check takes two calls, `buildForCheck` to make the cube and `createValidationSheet` to compare a
 * sheet with it. The comparison stays in `m_lastValidation`, from which the result dialogs and
 * `activateReportWorkbook` later take their workbooks and percentage. Loads and comparisons share
 * one stop flag, `m_fields.abort`, whose address goes into requests and progress dialogs, so the
 * fields must outlive them.
 */
#include "wizard/CubeWork.h"

#include "build/FactLoad.h"
#include "build/FrmDataLoadProgress.h"
#include "build/FrmDataVerification.h"
#include "build/FrmValidSheetProgress.h"
#include "build/ReportCells.h"
#include "build/ValidationProgress.h"
#include "foundation/FlagScope.h"
#include "foundation/SharedState.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Prompts.h"
#include "rules/FrmCalcValidation.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/ReportRangePanel.h"
#include "wizard/pages/ResultSymbols.h"
#include "wizard/pages/SavePage.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quorlin {

CubeWork::CubeWork(SharedState& state, Prompts& prompts, WizardFields& fields, WizardCallbacks& control,
                   SavePage& savePage, QWidget& dialogParent, std::function<void()> minimizeForm)
    : m_state(state),
      m_prompts(prompts),
      m_fields(fields),
      m_control(control),
      m_savePage(savePage),
      m_dialogParent(dialogParent),
      m_minimizeForm(std::move(minimizeForm))
{
}

CubeWork::~CubeWork() = default;

CubeBuildResult CubeWork::build(CubeBuildRequest request)
{
    // These three are overwritten whatever the caller put there. The request is a copy, so the
    // caller's own stays as it was.
    request.typedName = m_savePage.cubeName();
    request.existingCube = m_fields.existingCube;
    request.abort = &m_fields.abort;
    const CubeBuildResult result = buildCubeFiles(m_state, m_prompts, dataLoadProgress(), request);
    // The flag is only cleared, not set: after a build that did not take in the changes they still
    // count as unbuilt.
    if (result.changesBuilt)
        m_fields.cubeChangesMade = false;
    if (result.load.walked())
        m_fields.cubeDataLoaded = true;
    return result;
}

bool CubeWork::loadTheData(const QString& sheetName, bool loadParents, bool loadFormulaCells)
{
    // A stop request left from an earlier run would otherwise still be set when this load starts.
    m_fields.abort = false;
    const LoadResult result =
        loadSheetFigures(m_state, m_prompts, dataLoadProgress(), sheetName, loadParents, loadFormulaCells);
    if (result.walked())
        m_fields.cubeDataLoaded = true;
    return result.walked();
}

void CubeWork::nameUntitledWhenBlank()
{
    // `build` takes the name from the save page, so this has to run before `buildForCheck`.
    if (m_savePage.edtModelName->text().isEmpty())
        m_savePage.setCubeName(QStringLiteral("Untitled"));
}

bool CubeWork::buildForCheck(const QString& sheetName, bool dataCheck)
{
    // The verdict below reads this flag, so one left true by an earlier load would fail a check
    // that ran to its end.
    m_state.dataLoadStopped = false;
    CubeBuildRequest request;
    request.sheetName = sheetName;
    request.loadData = true;
    request.loadFormulas = dataCheck;
    request.initialize = true;
    request.clearFact = true;
    // The data check compares figures only; the definition keeps its calculations.
    request.withoutCalculations = dataCheck;
    const CubeBuildResult result = build(request);
    // Built is not enough: the load must also have completed with no stop flagged, so that a cube
    // holding part of the sheet's figures does not pass as ready for comparison.
    return result.built() && result.load.status == LoadStatus::Completed && !m_state.dataLoadStopped;
}

bool CubeWork::reloadData(const QString& sheetName)
{
    // The dialog stays usable while the load and the check yield: a second press, or one while another
    // build or check runs, would build over the files in use.
    if (m_state.wizardBusy)
        return false;
    // Next, Back, Finish and Cancel wait for it as for the page's own check.
    const FlagScope busy(m_state.wizardBusy);
    // `wizardBusy` stays set until the function returns, the early return for a missing sheet
    // included.
    Worksheet* sheet = reportSheet(m_state.excelApp, sheetName);
    if (!sheet) {
        m_prompts.error(sheetNotFoundMessage(sheetName));
        return false;
    }
    // The build loads the active sheet, so the activation has to come first.
    sheet->activate();
    return buildForCheck(sheetName, true);
}

long CubeWork::createValidationSheet(const QString& sheetName, bool dataOnly, bool revalidate,
                                     long& badErrors, long& goodErrors)
{
    {
        // The progress dialog lives for one run.
        FrmValidSheetProgress progress(&m_dialogParent);
        progress.theControl = &m_fields.abort;
        m_lastValidation = compareReportWithCube(m_state, sheetName, progress);
    }
    // The sheet's verdict is that of its last check, whichever button ran it.
    if (ReportRangePanel* verdicts = dataOnly ? m_dataVerdicts : m_calcVerdicts)
        verdicts->setSymbolOf(sheetName, symbolFor(m_lastValidation));
    // The progress dialog went with the scope above, so it no longer stands in front when the
    // follow-up talks to the user or a result dialog opens.
    const ValidationDisplay display = followUpValidation(m_prompts, m_lastValidation, dataOnly, revalidate);
    const QString percentage = correctPercentText(m_lastValidation.percentage);
    if (display == ValidationDisplay::ResultDialog) {
        if (dataOnly)
            openDataVerification(sheetName);
        else
            openCalcValidation(sheetName);
    } else if (revalidate && dataOnly && dataVerificationDialog()) {
        // A revalidation that calls for no new dialog refreshes the open one. It is looked up
        // again here because the user may have closed it during the comparison.
        m_dataVerification->setPercentageText(percentage);
    } else if (revalidate && !dataOnly && calcValidationDialog()) {
        m_calcValidation->setPercentageText(percentage);
    }
    // The counts are written only at the end: when the comparison or a dialog throws, the caller's
    // variables keep their old values.
    goodErrors = static_cast<long>(m_lastValidation.goodErrors);
    badErrors = static_cast<long>(m_lastValidation.badErrors);
    return static_cast<long>(m_lastValidation.errors());
}

void CubeWork::activateReportWorkbook()
{
    Application* excel = m_state.excelApp;
    Workbook* copy = m_lastValidation.validationWorkbook;
    Workbook* report = m_lastValidation.reportWorkbook;
    // Acts only while the copy is in front, so that another workbook which the user has activated
    // stays active.
    if (excel && copy && report && excel->activeWorkbook() == copy)
        report->activate();
}

// A later panel of the same kind replaces the earlier one. The pointer turns null when its panel
// is deleted, which is why `createValidationSheet` tests it before marking a verdict.
void CubeWork::showVerdictsIn(bool dataCheck, ReportRangePanel& panel)
{
    (dataCheck ? m_dataVerdicts : m_calcVerdicts) = &panel;
}

void CubeWork::openDataVerification(const QString& sheetName)
{
    // An open dialog is reused and takes the new sheet, workbook and percentage below; a closed
    // one is replaced, and its deletion does not touch the new pointer.
    if (!dataVerificationDialog())
        m_dataVerification = new FrmDataVerification(m_state, &m_dialogParent);
    m_dataVerification->theControl = &m_control;
    m_minimizeForm();
    m_dataVerification->theSheetName = sheetName;
    m_dataVerification->theWorkbook = m_lastValidation.reportWorkbook;
    m_dataVerification->setPercentageText(correctPercentText(m_lastValidation.percentage));
    m_dataVerification->showModeless();
}

void CubeWork::openCalcValidation(const QString& sheetName)
{
    if (!calcValidationDialog())
        m_calcValidation = new FrmCalcValidation(m_state, m_prompts, &m_dialogParent);
    m_calcValidation->theControl = &m_control;
    m_minimizeForm();
    m_calcValidation->theSheetName = sheetName;
    m_calcValidation->theWorkbook = m_lastValidation.reportWorkbook;
    // Handed over at each opening, because the control sets `editRule` only after this object has
    // been constructed.
    m_calcValidation->editRule = editRule;
    m_calcValidation->setPercentageText(correctPercentText(m_lastValidation.percentage));
    m_calcValidation->showModeless();
}

bool CubeWork::buildFromSavePage()
{
    CubeSaveRequest request;
    request.typedName = m_savePage.cubeName();
    request.description = m_savePage.cubeDescription();
    request.initialize = m_savePage.chkInitialise->isChecked();
    request.ignoreFormulas = m_savePage.chkLoadConstants->isChecked();
    request.loadParents = m_savePage.chkLoadParents->isChecked();
    request.sheets = m_savePage.sheetsToLoad();
    const CubeSaveResult result = saveAndBuild(request);
    // The box is ticked but not cleared, so the user's own tick stays whatever the build did.
    if (result.initializeTicked)
        m_savePage.chkInitialise->setChecked(true);
    return result.built();
}

CubeSaveResult CubeWork::saveAndBuild(CubeSaveRequest request)
{
    request.existingCube = m_fields.existingCube;
    request.abort = &m_fields.abort;
    const CubeSaveResult result = saveAndBuildCube(m_state, m_prompts, dataLoadProgress(), request);
    // Recorded apart from `built()`: figures that were loaded count even when the build as a whole
    // did not succeed.
    if (result.loaded)
        m_fields.cubeDataLoaded = true;
    if (result.built()) {
        m_fields.cubeChangesMade = false;
        // The next request must be an update: a first build with `existingCube` false that reports
        // `update` false sets it to true, and the following request carries true.
        if (!result.update)
            m_fields.existingCube = true;
    }
    return result;
}

FrmDataVerification* CubeWork::dataVerificationDialog() const
{
    // One that the user closed while a run let events run is gone, though not yet deleted.
    return m_dataVerification && !m_dataVerification->isClosed() ? m_dataVerification.data() : nullptr;
}

FrmCalcValidation* CubeWork::calcValidationDialog() const
{
    return m_calcValidation && !m_calcValidation->isClosed() ? m_calcValidation.data() : nullptr;
}

void CubeWork::closeDialogs()
{
    if (m_dataVerification)
        m_dataVerification->close();
    if (m_calcValidation)
        m_calcValidation->close();
    if (m_dataLoadProgress)
        m_dataLoadProgress->close();
}

// The pointer is a plain one and is not reset when `closeDialogs` closes the dialog, so the dialog
// must not delete itself on closing. The stop flag is attached once, at creation.
FrmDataLoadProgress& CubeWork::dataLoadProgress()
{
    if (!m_dataLoadProgress) {
        m_dataLoadProgress = new FrmDataLoadProgress(m_state, &m_dialogParent);
        m_dataLoadProgress->setAbortFlag(&m_fields.abort);
    }
    return *m_dataLoadProgress;
}

} // namespace quorlin
