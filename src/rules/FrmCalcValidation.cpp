#include "rules/FrmCalcValidation.h"

#include "build/CubeBuildFiles.h"
#include "build/ReportCells.h"
#include "build/ValidationSheet.h"
#include "foundation/AddressString.h"
#include "foundation/CoordinateLookup.h"
#include "foundation/FlagScope.h"
#include "foundation/NamedWidget.h"
#include "foundation/RangeContainment.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "foundation/WizardCallbacks.h"
#include "platform/cube/Cube.h"
#include "platform/olap/CubeBuilder.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"
#include "rules/EditedDescription.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace quorlin {
namespace {

const char* const moduleName = "frmCalcValidation";

} // namespace

FrmCalcValidation::FrmCalcValidation(SharedState& state, Prompts& prompts, QWidget* parent)
    : ValidationResultDialog(state, moduleName, parent), m_prompts(prompts)
{
    setObjectName("frmCalcValidation");
    setWindowTitle("Calculation Validation");

    Label1 = named<QLabel>(
        "Label1", "Click on a cell in the worksheet to view the associated calculation rule.\n"
                  "Click on the \"Edit Rule\" button to modify an existing rule. Once you have applied "
                  "all the required changes, click on the \"Revalidate\" button to repeat the process.");
    Label1->setWordWrap(true);

    lblSelCellInfoLabel = named<QLabel>("lblSelCellInfoLabel", "Information for selected cell ");
    txtSelCellInfo = named<QPlainTextEdit>("txtSelCellInfo");
    txtSelCellInfo->setReadOnly(true);
    butEditRule = named<QPushButton>("butEditRule", "Edit Rule");
    // Nothing to edit until a cell is shown.
    butEditRule->setEnabled(false);
    butReload = named<QPushButton>("butReload", "Revalidate");
    auto* ruleButtons = new QHBoxLayout;
    ruleButtons->addWidget(butEditRule);
    ruleButtons->addWidget(butReload);
    ruleButtons->addStretch();
    Frame1 = named<QGroupBox>("Frame1", "Calculation Rules");
    auto* rules = new QVBoxLayout(Frame1);
    rules->addWidget(lblSelCellInfoLabel);
    rules->addWidget(txtSelCellInfo, 1);
    rules->addLayout(ruleButtons);

    butClose = named<QPushButton>("butClose", "Close");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCorrect);
    bottom->addWidget(lblPerc);
    bottom->addStretch();
    bottom->addWidget(butClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1, 1);
    layout->addLayout(bottom);
    // Room for a comment, the coordinates and a formula without scrolling, and for the instructions on a
    // few lines rather than a column of words.
    txtSelCellInfo->setMinimumHeight(8 * txtSelCellInfo->fontMetrics().lineSpacing());
    setMinimumWidth(40 * fontMetrics().averageCharWidth());
    resize(60 * fontMetrics().averageCharWidth(), sizeHint().height());

    connect(butEditRule, &QPushButton::clicked, this, &FrmCalcValidation::butEditRule_Click);
    connect(butReload, &QPushButton::clicked, this, &FrmCalcValidation::butReload_Click);
    connect(butClose, &QPushButton::clicked, this, &FrmCalcValidation::butClose_Click);
}

FrmCalcValidation::~FrmCalcValidation() = default;

void FrmCalcValidation::showModeless()
{
    const HandlerScope running(*this);
    m_errorPath.run([&] { followSpreadsheetSelection(); });
    // An error here has closed the dialog for good.
    if (!isClosed())
        show();
}

void FrmCalcValidation::Form_Activate()
{
    const HandlerScope running(*this);
    // The window is on top from the start, by its flags.
    if (skipActivationAfterError(m_state))
        return;
    QCoreApplication::processEvents();
}

void FrmCalcValidation::xlEvents_SheetSelectionChange(Worksheet*, const Range& Target)
{
    const HandlerScope running(*this);
    m_errorPath.run([&] { followSelection(Target); });
}

void FrmCalcValidation::followSelection(const Range& Target)
{
    if (m_state.wizardBusy)
        return;
    // Whatever is selected now, Edit Rule no longer edits the calculation of the cell before.
    cellCoords.reset();
    if (Target.isNull() || Target.count() != 1 || !inReportRange(Target))
        return;
    const Comment* comment = Target.comment();
    if (!comment) {
        // The label and the state of Edit Rule stay as they were.
        txtSelCellInfo->setPlainText("Data Value Correct");
        return;
    }
    lblSelCellInfoLabel->setText("Selected Cell Information (" + Target.address() + ")");
    QString info = comment->text + "\n\n";
    // The report's own labels, which also shows the user, by selecting them, where they lie.
    CellCoordinates coordinates = getCoordsForCellFast(m_state, theSheetName, Target, true, labelWorkbook());
    for (const DataCell& coordinate : coordinates.cells())
        info += coordinate.dimension + " = " + coordinate.member + "\n";
    txtSelCellInfo->setPlainText(info);
    cellCoords = std::move(coordinates);
    butEditRule->setEnabled(coveringCell(*cellCoords) != nullptr);
}

bool FrmCalcValidation::inReportRange(const Range& Target) const
{
    if (!m_state.theCube)
        throw Error(moduleName, "There is no cube.");
    // The range lies on the active sheet, which is the copy the user clicked.
    const std::optional<DataRange> recorded = m_state.theCube->reportRange(m_state.validationSheetName);
    // A typed range that is no address holds no cell.
    if (!recorded || !isValidRange(m_state, recorded->address))
        return false;
    return inRange(Target, stringToRange(m_state, recorded->address));
}

CalculatedCell* FrmCalcValidation::coveringCell(const CellCoordinates& coordinates) const
{
    if (!m_state.theCube)
        throw Error(moduleName, "There is no cube.");
    return coveringCalculation(*m_state.theCube, coordinates);
}

void FrmCalcValidation::butEditRule_Click()
{
    const HandlerScope running(*this);
    m_errorPath.run([&] {
        if (!cellCoords)
            return;
        CalculatedCell* cell = coveringCell(*cellCoords);
        if (!cell)
            return;
        if (!editRule)
            throw Error(moduleName, "The calculation editor is not available.");
        editRule(*cell);
        describeEditedCell(*cell);
    });
}

void FrmCalcValidation::butReload_Click()
{
    if (wizardAtWork())
        return;
    const HandlerScope running(*this);
    m_errorPath.run([&] {
        if (!theControl)
            throw Error(moduleName, "The wizard is not available.");
        closeActiveValidationCopy(m_state.excelApp);
        // It told of the cube and the copy as they were; whatever comes of the rebuild, it is stale now.
        lblPerc->clear();
        // The control checks the active sheet.
        Worksheet* report = checkedSheet();
        if (!report) {
            m_prompts.error(sheetNotFoundMessage(theSheetName));
            return;
        }
        report->activate();
        rebuildAndCheck();
    });
}

void FrmCalcValidation::rebuildAndCheck()
{
    if (!m_state.theCube)
        throw Error(moduleName, "There is no cube.");
    const FlagScope busy(m_state.wizardBusy);
    QString errorText;
    {
        const WaitCursor wait(m_state.excelApp);
        // The calculations may have been edited: the local cube file is written again from the fact table
        // as it stands, before the control's own build.
        CubeBuilder builder = builderForCube(*m_state.theCube, m_state.selectedApp, m_state.debugMode);
        builder.build(CubeBuilder::kWriteLocalCube);
        errorText = builder.errorText();
    }
    if (!errorText.isEmpty()) {
        m_prompts.error("Error Creating Cube : " + errorText, "Error");
        return;
    }
    const WaitCursor wait(m_state.excelApp);
    const QString& sheetName = m_state.validationSheetName;
    if (!theControl->createCube(sheetName, false, false, false, true, false, false))
        return;
    // The user may have closed the dialog while the cube was built.
    if (isClosed())
        return;
    long badErrors = 0;
    long goodErrors = 0;
    // This dialog stays open and follows the selection on the new copy.
    theControl->createValidationSheet(sheetName, false, true, badErrors, goodErrors);
}

void FrmCalcValidation::butClose_Click()
{
    const HandlerScope running(*this);
    // Edit Rule may have rewritten descriptions: the rule list is drawn again.
    m_errorPath.run([&] { closeWithCopy(true); });
}

void FrmCalcValidation::forget()
{
    cellCoords.reset();
}

} // namespace quorlin
