/*
 * Lists the report's sheets on the page and decides which one it opens on. Preparation activates
 * the report's workbook when there is cube work to ask, refills the panel, then takes the first
 * sheet on which the cube's member ranges were recorded and shows that entry. Layout aside, the
 * page leaves the work to the panel, its help topics included.
 */
#include "wizard/pages/DataPage.h"

#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/cube/Dimension.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "wizard/CubeWork.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"
#include "wizard/pages/ReportRangePanel.h"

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
}

void DataPage::prepare()
{
    m_context.errorPath.run([&] {
        // This has to come before the fill, because the panel lists the sheets of whichever
        // workbook is active.
        if (m_context.work)
            m_context.work->activateReportWorkbook();
        panel->fill();
        // With no sheets listed there is nothing to pick, and the cube is not touched.
        if (panel->entryCount() == 0)
            return;
        const QStringList memberSheets = recordedMemberSheets(*m_context.state.theCube);
        // If the recorded sheets are "Sales" and "Costs" and the panel lists "Sales" at row 2,
        // entry 2 is picked and shown. A negative row means the sheet is not listed, so
        // chooseSheet is skipped.
        const int row = memberSheets.isEmpty() ? 0 : panel->rowOf(memberSheets.first());
        panel->pickEntry(row);
        if (row >= 0)
            panel->chooseSheet();
    });
}

std::vector<WizardPage::HelpTopic> DataPage::helpTopics() const
{
    return panel->helpTopics();
}

} // namespace quorlin
