/*
 * Hosts the free-form cube editor as wizard page 9 and links it to the rest of the wizard. The
 * constructor gives the control callbacks for checking names, testing whether a cube's file exists
 * and building the cube, while each preparation passes it the current application, Excel and cube.
 * Leaving with a complete definition switches the control to its creation stage. A build request
 * from the control goes through buildCube to the shared cube work, and the outcome is handed back.
 */
#include "wizard/pages/FreeformPage.h"

#include "build/CubeSave.h"
#include "dialogs/NameCheck.h"
#include "foundation/CubeFiles.h"
#include "foundation/Files.h"
#include "foundation/FlagScope.h"
#include "foundation/SharedState.h"
#include "foundation/UpdateLock.h"
#include "foundation/WaitCursor.h"
#include "platform/sheet/Worksheet.h"
#include "wizard/CubeWork.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorlin {

FreeformPage::FreeformPage(WizardContext& context, QWidget* parent)
    : WizardPage(9, context, parent),
      heading(headingLabel({}, "fralabel22")),
      description(wrappedLabel({}, "fralabel21")),
      HVFreeformEditCtrl1(named<HVFreeformEditCtrl>("HVFreeformEditCtrl1"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(description);
    layout->addWidget(HVFreeformEditCtrl1, 1);
    showDefinitionTexts();

    HVFreeformEditCtrl1->setPrompts(&m_context.prompts);
    HVFreeformEditCtrl1->setNameCheck([](const QString& name) {
        // Only a Refuse outcome passes its message on; every other outcome gives an empty string.
        const NameCheck check = checkName(NameKind::Level, name);
        return check.outcome == NameCheck::Outcome::Refuse ? check.message.value_or(QString()) : QString();
    });
    // The selected application is read at each call, so a change made after construction is taken
    // into account.
    HVFreeformEditCtrl1->setExistsFunction([this](const QString& cubeName) {
        return fileExists(cubeDatabaseFile(m_context.state.selectedApp, cubeName));
    });
    HVFreeformEditCtrl1->setBuildFunction(
        [this](const FreeformBuildRequest& request) { return buildCube(request); });
    connect(HVFreeformEditCtrl1, &HVFreeformEditCtrl::minimizeForm, this, &FreeformPage::minimizeForm);
    connect(HVFreeformEditCtrl1, &HVFreeformEditCtrl::restoreForm, this, &FreeformPage::restoreForm);
    connect(HVFreeformEditCtrl1, &HVFreeformEditCtrl::disableButtons, this, &FreeformPage::disableButtons);
    connect(HVFreeformEditCtrl1, &HVFreeformEditCtrl::lookForHelp, this, &FreeformPage::lookForHelp);
}

void FreeformPage::prepare()
{
    m_context.errorPath.run([&] {
        mouseNormal(m_context.state.excelApp);
        m_context.buttons.finish->setEnabled(true);
        // Leaving the page may have put up the creation texts, so coming back must restore these.
        showDefinitionTexts();
        HVFreeformEditCtrl1->setSelectedApp(m_context.state.selectedApp);
        HVFreeformEditCtrl1->setExcelApp(m_context.state.excelApp);
        HVFreeformEditCtrl1->setTheCube(m_context.state.theCube.get());
    });
}

bool FreeformPage::leave()
{
    m_context.errorPath.run([&] {
        // This return ends only the lambda. An incomplete definition skips the change of stage,
        // but the function still returns true.
        if (!HVFreeformEditCtrl1->definitionComplete())
            return;
        showCreationTexts();
        HVFreeformEditCtrl1->setFreeformStage(2);
        releaseUpdateLock();
        HVFreeformEditCtrl1->raise();
    });
    return true;
}

void FreeformPage::hotTipSet()
{
    m_context.errorPath.run([&] { HVFreeformEditCtrl1->hotTipSet(); });
}

void FreeformPage::hotTipEnd()
{
    m_context.errorPath.run([&] { HVFreeformEditCtrl1->hotTipEnd(); });
}

FreeformBuildOutcome FreeformPage::buildCube(const FreeformBuildRequest& request)
{
    return m_context.errorPath.run([&] {
        // The wait cursor and the busy flag are scope objects: both last until the lambda ends,
        // including when saveAndBuild throws.
        const WaitCursor wait(m_context.state.excelApp);
        const FlagScope busy(m_context.state.wizardBusy);
        CubeSaveRequest save;
        save.typedName = request.typedName;
        save.description = request.description;
        save.initialize = request.initialize;
        const CubeSaveResult result = m_context.work->saveAndBuild(save);
        return FreeformBuildOutcome{result.built(), result.initializeTicked};
    });
}

void FreeformPage::disableButtons(bool aFlag)
{
    m_context.errorPath.run([&] {
        const std::array<QPushButton*, 3> buttons{m_context.buttons.next, m_context.buttons.finish,
                                                  m_context.buttons.cancel};
        if (aFlag) {
            // Only the first of several disabling calls records the states. With Next off and
            // Finish and Cancel on, a second call would otherwise record three disabled buttons,
            // and enabling would bring none of them back.
            if (!m_enabledBefore)
                m_enabledBefore = {buttons[0]->isEnabled(), buttons[1]->isEnabled(), buttons[2]->isEnabled()};
            for (QPushButton* button : buttons)
                button->setEnabled(false);
            return;
        }
        // Next is not offered at the creation stage, so it comes back only if it was there before.
        const std::array<bool, 3> before = m_enabledBefore.value_or(std::array<bool, 3>{true, true, true});
        // Clearing the record lets the next disabling call take a fresh one. Enabling without a
        // record turns on all three buttons.
        m_enabledBefore.reset();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setEnabled(before[i]);
    });
}

void FreeformPage::lookForHelp(int htTag)
{
    m_context.errorPath.run([&] {
        // The callback is optional; when none is set, the request is dropped.
        if (m_context.showHelpTopic)
            m_context.showHelpTopic(htTag);
    });
}

void FreeformPage::showDefinitionTexts()
{
    heading->setText(tr("Free Format Cube Definition"));
    description->setText(
        tr("Define your cube components. From the Cube Definition tab, right click in the left "
           "window to define all cube elements."));
}

void FreeformPage::showCreationTexts()
{
    heading->setText(tr("Free Format Cube Creation"));
    description->setText(
        tr("Build the defined cube. If an existing cube has been modified, you may decide to "
           "initialize it, to clean the cube of any existing data."));
}

} // namespace quorlin
