/*
 * Builds the page where the user picks between an Excel report and free form, and puts the choice
 * back to free form whenever it is prepared. Preparing tests the current cube for content and
 * words the heading and both options to match, so the heading stays blank until then. A choice of
 * free form made in code and one made by the user go through the same click handler, which enables
 * the planner box. Leaving reads the choice and the box to decide whether to open the planner
 * workbook, and neither changes the answer, which is yes.
 */
#include "wizard/pages/ModePage.h"

#include "foundation/Files.h"
#include "foundation/SettingsStore.h"
#include "foundation/SharedState.h"
#include "platform/controls/OQAutoSaveCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/system/Error.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorlin {

namespace {

/// New when it has no dimension, or one dimension without members.
bool cubeIsNew(const Cube* cube)
{
    // With no dimension there is nothing to index, so this test has to come before dimension(1) is
    // read.
    if (!cube || cube->dimensionCount() == 0)
        return true;
    // Dimensions count from 1. One dimension with 0 members is new; one with 3 members is not, and
    // neither are two dimensions, even when both are empty.
    return cube->dimensionCount() == 1 && cube->dimension(1)->memberCount() == 0;
}

} // namespace

// The heading, both options and the planner box are made without a parent; adding them to the
// layouts below gives them one, and with it an owner.
ModePage::ModePage(WizardContext& context, QWidget* parent)
    : WizardPage(2, context, parent),
      heading(headingLabel({}, "fralabel17")),
      OptionExcel(new QRadioButton(tr("New cube based on an Excel report"))),
      OptionFree(new QRadioButton(tr("New cube in free form mode"))),
      chkCubePlanner(new QCheckBox(tr("Open the free form Cube Planner Workbook")))
{
    OptionExcel->setObjectName("OptionExcel");
    OptionFree->setObjectName("OptionFree");
    chkCubePlanner->setObjectName("chkCubePlanner");
    OptionFree->setChecked(true);
    chkCubePlanner->setEnabled(false);

    auto* description =
        new QLabel(tr("Cubes can be defined from the information contained in an Excel report "
                      "or you can start from a blank sheet."),
                   this);
    description->setObjectName("fralabel18");
    description->setWordWrap(true);

    auto* Frame16 = new QGroupBox(tr("Select Option"), this);
    Frame16->setObjectName("Frame16");
    auto* group = new QButtonGroup(Frame16);
    group->addButton(OptionExcel);
    group->addButton(OptionFree);
    auto* options = new QVBoxLayout(Frame16);
    options->addWidget(OptionExcel);
    options->addWidget(OptionFree);
    // The planner belongs to the free-form choice: it stands indented under it.
    auto* planner = new QHBoxLayout;
    planner->addSpacing(20);
    planner->addWidget(chkCubePlanner);
    options->addLayout(planner);

    auto* Label28 = new QLabel(
        tr("Cubes can be created either from existing Excel reports or in free form mode.") + "\n\n" +
            tr("When using an existing Excel report, dimension members, calculations and data can all be "
               "sourced directly from the report.") +
            "\n\n" +
            tr("The free form editor gives you total control of the design of the cube and is recommended "
               "for more advanced users."),
        this);
    Label28->setObjectName("Label28");
    Label28->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(description);
    layout->addSpacing(8);
    layout->addWidget(Frame16);
    layout->addSpacing(8);
    layout->addWidget(Label28);
    layout->addStretch();

    // Unlike toggled, clicked also comes when the user presses the option that is already chosen,
    // so its hot tip can still be answered.
    connect(OptionFree, &QRadioButton::clicked, this, &ModePage::OptionFree_Click);
    connect(OptionExcel, &QRadioButton::clicked, this, &ModePage::OptionExcel_Click);
}

std::vector<WizardPage::HelpTopic> ModePage::helpTopics() const
{
    return {{OptionExcel, 1201}, {OptionFree, 1202}};
}

bool ModePage::freeFormChosen() const
{
    return OptionFree->isChecked();
}

void ModePage::chooseFreeForm()
{
    OptionFree->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; without it the planner
    // box would not follow a choice made in code.
    OptionFree_Click();
}

void ModePage::prepare()
{
    m_context.errorPath.run([&] {
        SharedState& state = m_context.state;
        WizardFields& fields = m_context.fields;
        fields.cubeDataLoaded = false;
        fields.cubeChangesMade = true;

        // Only a cube marked as free form shuts out the Excel option; with no cube at all it stays
        // open.
        OptionExcel->setEnabled(!(state.theCube && state.theCube->freeForm()));
        chooseFreeForm();

        const bool isNew = cubeIsNew(state.theCube.get());
        fields.existingCube = !isNew;
        heading->setText(isNew ? tr("Would you like to base your new cube on an Excel report?")
                               : tr("Would you like to edit your cube in free form mode?"));
        OptionExcel->setText(isNew ? tr("New cube based on an Excel report")
                                   : tr("Edit cube based on an Excel report"));
        OptionFree->setText(isNew ? tr("New cube in free form mode") : tr("Edit cube in free form mode"));
        chooseFreeForm();
        chkCubePlanner->setEnabled(true);

        QVariant autosave;
        fReadValue(userRoot, preferencesKey, "AutosaveActive", "D", 0, autosave);
        // A value that does not convert to a number reads as 0 and starts nothing. Folder and cube
        // are set before saving starts.
        if (autosave.toInt() != 0) {
            m_context.autoSave.setFolder(folderOf(state.selectedApp));
            m_context.autoSave.setCube(state.theCube.get());
            m_context.autoSave.startSaving();
        }
    });
}

bool ModePage::leave()
{
    m_context.errorPath.run([&] {
        QVariant installed;
        fReadValue(userRoot, defaultsKey, "Installed", "S", QString(), installed);
        const QString planner = withFinalSeparator(installed.toString()) + "System/ffcp.oqx";
        // The tick can outlast a change to the Excel option, so both are tested. A workbook that
        // is not on disk is passed over quietly; a missing spreadsheet application is an error
        // only once there is something to open.
        if (OptionFree->isChecked() && chkCubePlanner->isChecked() && fileExists(planner)) {
            if (!m_context.state.excelApp)
                throw Error("HVVantricCtrl", "No spreadsheet is given to open the cube planner in.");
            m_context.state.excelApp->open(planner);
        }
    });
    return true;
}

void ModePage::OptionFree_Click()
{
    m_context.errorPath.run([&] {
        sendsHotTip(*OptionFree, 1202);
        chkCubePlanner->setEnabled(true);
    });
}

// Qt has already moved the choice by now, so only the hot tip is left to answer; the planner box
// keeps its state.
void ModePage::OptionExcel_Click()
{
    m_context.errorPath.run([&] { sendsHotTip(*OptionExcel, 1201); });
}

} // namespace quorlin
