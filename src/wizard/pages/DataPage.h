#pragma once

#include "wizard/pages/WizardPage.h"

namespace quorlin {

class ReportRangePanel;

/// Page 6: the report range of each sheet, and the check that the report's figures land at the right
/// coordinates of the cube. Preparing the page lists the sheets of the active workbook (the report's again
/// when a check left its copy active), every one not checked, and picks the sheet on which the cube's first
/// member range was recorded (the first sheet when every member was typed; none when that sheet is not
/// listed), which it then shows as a click would.
class DataPage : public WizardPage {
    Q_OBJECT

public:
    explicit DataPage(WizardContext& context, QWidget* parent = nullptr);

    void prepare() override;
    std::vector<HelpTopic> helpTopics() const override;

    ReportRangePanel* panel;
};

/// The sheets on which the cube's member ranges were recorded: dimensions in cube order, each one's ranges
/// in the order recorded, every sheet once, where it first appears.
QStringList recordedMemberSheets(const class Cube& cube);

} // namespace quorlin
