#include "wizard/pages/DataPage.h"

#include "build/ReportCells.h"
#include "foundation/AddressString.h"
#include "foundation/FlagScope.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "platform/cube/Dimension.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Prompts.h"
#include "wizard/CubeWork.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"
#include "wizard/pages/ReportRangePanel.h"
#include "wizard/pages/ResultSymbols.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace quorlin {

QStringList recordedMemberSheets(const Cube& cube)
{
    QStringList sheets;
    for (int d = 1; d <= cube.dimensionCount(); ++d) {
        const Dimension& dimension = *cube.dimension(d);
        for (int r = 1; r <= dimension.sheetRangeCount(); ++r) {
            const std::optional<DataRange> range = dimension.sheetRange(r);
            if (range && !range->sheetName.isEmpty() && !sheets.contains(range->sheetName))
                sheets.append(range->sheetName);
        }
    }
    return sheets;
}

DataPage::DataPage(WizardContext& context, QWidget* parent)
    : WizardPage(6, context, parent), panel(new ReportRangePanel(dataPagePanelKind(), context, *this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(tr("Are you loading the data in the report into the cube?")));
    layout->addWidget(wrappedLabel(tr("If you want to load the data from your report into the cube, you use "
                                      "this step to verify that the data is being loaded correctly into the "
                                      "cube")));
    layout->addWidget(panel, 1);
    layout->addWidget(
        wrappedLabel(tr("Select a worksheet and click on the 'Verify Data Coordinates' button.\n"
                        "Use the 'Data Validation Sheet' to review the results of the "
                        "verification process.")));
    layout->addWidget(wrappedLabel(tr("Select your report range by clicking on the 'Select Range' button.")));
    panel->onVerify = [this] { butLoadData_Click(); };
}

void DataPage::prepare()
{
    m_context.errorPath.run([&] {
        panel->fill();
        if (panel->entryCount() == 0)
            return;
        const QStringList memberSheets = recordedMemberSheets(*m_context.state.theCube);
        const int row = memberSheets.isEmpty() ? 0 : panel->rowOf(memberSheets.first());
        panel->pickEntry(row);
        if (row >= 0)
            panel->chooseSheet();
    });
}

void DataPage::butLoadData_Click()
{
    SharedState& state = m_context.state;
    Prompts& prompts = m_context.prompts;
    if (state.wizardBusy)
        return;
    Workbook* workbook = state.excelApp ? state.excelApp->activeWorkbook() : nullptr;
    if (!workbook) {
        prompts.error("Please make sure the correct workbook is open and try again");
        return;
    }
    const WaitCursor wait(state.excelApp);
    const FlagScope busy(state.wizardBusy);
    if (panel->pickedRow() < 0) {
        prompts.error("You must have a workbook open to verify data");
        return;
    }
    const QString sheetName = panel->pickedSheet();
    Worksheet* sheet = reportSheet(state.excelApp, sheetName);
    if (!sheet) {
        prompts.error(sheetNotFoundMessage(sheetName));
        return;
    }
    sheet->activate();
    CubeWork& work = *m_context.work;
    work.nameUntitledWhenBlank();
    if (!isValidRange(state, panel->rangeBox->text())) {
        prompts.error("Please select the range that contains your complete report for data loading.");
        return;
    }
    if (!work.buildForDataCheck(sheetName))
        return;
    long badErrors = 0;
    long goodErrors = 0;
    work.createValidationSheet(sheetName, true, false, badErrors, goodErrors);
    panel->setPickedSymbol(symbolFor(work.lastValidation()));
}

std::vector<WizardPage::HelpTopic> DataPage::helpTopics() const
{
    return panel->helpTopics();
}

} // namespace quorlin
