/*
 * Walks the cube wizard from page to page and decides when it may close. next asks the current
 * page to leave, picks the page that follows and has setStep prepare, show and announce it; back
 * moves without asking the page. finish walks forward through repeated calls of next and learns
 * from m_stepFailed whether a page refused, while m_finishAllowed decides whether it may go on to
 * close. When finish or cancel ends the wizard, the title and text tables are blanked.
 */
#include "wizard/StepMachine.h"

#include "foundation/SharedState.h"
#include "foundation/UpdateLock.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "platform/system/Prompts.h"
#include "wizard/pages/WizardPage.h"

namespace quorlin {

namespace {

const QString welcomeTitle = QStringLiteral("Cube Wizard");
const QString warningTitle = QStringLiteral("Warning");
const QString notBuiltQuestion =
    QStringLiteral("The Cube has not been built.  Are you sure you want to close the wizard?");
const QString notSavedQuestion =
    QStringLiteral("The Cube has not been saved.  Are you sure you want to close the wizard?");

// Element 0 of both tables is never used: pages count from 1 in them, and page 0 has a fixed title.
const QStringList initialTitles{
    QString(),
    QStringLiteral("Cube Wizard (Step 1)"),
    QStringLiteral("Cube Wizard (Step 2)"),
    QStringLiteral("Cube Wizard (Step 3 of 8)"),
    QStringLiteral("Cube Wizard (Step 4 of 8)"),
    QStringLiteral("Cube Wizard (Step 5 of 8)"),
    QStringLiteral("Cube Wizard (Step 6 of 8)"),
    QStringLiteral("Cube Wizard (Step 7 of 8)"),
    QStringLiteral("Cube Wizard (Step 8 of 8)"),
    QStringLiteral("Cube Wizard (Step 3 of 4)"),
    QStringLiteral("Cube Wizard (Step 4 of 4)"),
};
const QStringList initialTexts{
    QString(),
    QStringLiteral("Welcome to the Cube Wizard"),
    QStringLiteral("Select a template"),
    QStringLiteral("Choose your Measures"),
    QStringLiteral("Choose your time periods"),
    QStringLiteral("Choose your other dimensions"),
    QStringLiteral("Load Data"),
    QStringLiteral("Define Calculation rules"),
    QStringLiteral("Save your cube"),
    QStringLiteral("Free format cube creation"),
};

} // namespace

StepMachine::StepMachine(StepView& view, SharedState& state, Prompts& prompts, ErrorPath errorPath)
    : m_view(view),
      m_state(state),
      m_prompts(prompts),
      m_errorPath(std::move(errorPath)),
      m_stepTitles(initialTitles),
      m_stepTexts(initialTexts)
{
}

QString StepMachine::stepTitle(int index) const
{
    // An index outside the table, such as 11, gives an empty string here, where at would assert.
    return m_stepTitles.value(index);
}

QStringList StepMachine::stepDescriptions() const
{
    return m_stepTexts.mid(1);
}

bool StepMachine::atCreationStage() const
{
    return m_currentStep == freeformPage && m_view.freeformStage() == 2;
}

void StepMachine::prepare(int page)
{
    if (page >= 0 && page < pageCount)
        m_view.page(page).prepare();
}

void StepMachine::setStep(int stepNum)
{
    m_errorPath.run([&] {
        m_stepFailed = false;
        // Read once, so that showing the page and choosing the title follow the same stage.
        const bool creation = atCreationStage();
        if (!creation) {
            prepare(m_currentStep);
            m_view.bringToFront(stepNum);
        }
        if (creation) {
            m_view.showCreationTexts();
            // The creation stage has no page number of its own: its title lies one past that of
            // page 9, at element 10.
            m_view.announce(m_stepTitles.at(m_currentStep + 1), stepNum);
        } else if (m_currentStep != 0) {
            m_view.announce(m_stepTitles.at(m_currentStep), stepNum);
        } else {
            m_view.announce(welcomeTitle, 0);
        }
        enableButtons();
    });
}

bool StepMachine::okToMoveOn() const
{
    return m_currentStep < pageCount && m_currentStep != savePage && !atCreationStage();
}

bool StepMachine::okToMoveBack() const
{
    // Pages 3 and 9 are the first after the mode choice on page 2, and the button does not lead
    // back to that choice. On page 9 Back is offered only at stage 2, where it returns to the
    // definition.
    const bool atDefinitionStage = m_currentStep == freeformPage && m_view.freeformStage() == 1;
    return m_currentStep >= 1 && !atDefinitionStage && m_currentStep != 3;
}

void StepMachine::enableButtons()
{
    m_view.enableBackNext(okToMoveBack(), okToMoveOn());
}

void StepMachine::next()
{
    m_errorPath.run([&] {
        const WaitCursor wait(m_state.excelApp);
        if (m_state.wizardBusy)
            return;
        // A page that refuses stays current, and the flag stops the walk in finish.
        m_stepFailed = !m_view.page(m_currentStep).leave();
        if (m_currentStep == savePage) {
            m_finishAllowed = true;
        } else if (!m_stepFailed) {
            // From page 2 free form jumps to 9, otherwise 3 follows. Page 9 keeps its number;
            // setStep reads its stage afresh and picks the texts by it.
            if (m_currentStep < freeformPage)
                m_currentStep =
                    m_currentStep == 2 && m_view.freeFormChosen() ? freeformPage : m_currentStep + 1;
            setStep(m_currentStep);
        }
        // After a move setStep has done this already; the call matters when the page refused or is
        // the save page.
        enableButtons();
    });
}

void StepMachine::back()
{
    m_errorPath.run([&] {
        const WaitCursor wait(m_state.excelApp);
        // The mark makes a later cancel ask before closing, and finish too unless a build clears
        // it first.
        if (m_state.theCube && !m_state.theCube->changed())
            m_state.theCube->setChanged(true);
        if (m_state.wizardBusy)
            return;
        if (m_currentStep != freeformPage)
            --m_currentStep;
        else if (m_view.freeformStage() == 2)
            m_view.returnToDefinition();
        else
            m_currentStep = 2;
        setStep(m_currentStep);
        enableButtons();
    });
}

void StepMachine::finish()
{
    m_errorPath.run([&] {
        if (m_state.wizardBusy)
            return;
        const WaitCursor wait(m_state.excelApp);
        const UpdateLock lock(m_view.repaintWindow());

        if (m_currentStep == savePage) {
            m_finishAllowed = m_view.buildCube();
            if (!m_finishAllowed)
                return;
        } else if (m_currentStep == freeformPage) {
            m_finishAllowed = true;
        } else {
            // Once for each page from the current one to the last before the save page.
            for (int repeats = savePage - m_currentStep; repeats > 0; --repeats) {
                // From page 5, three calls lead through 6 and 7 to 8, and the save page itself is
                // not left. From page 2 in free-form mode the first call lands on 9, and the walk
                // returns once the creation stage makes okToMoveOn false.
                next();
                if (m_stepFailed)
                    return;
                if (!okToMoveOn() && m_currentStep != savePage)
                    return;
            }
        }

        // At the definition stage Finish does no more than Next; it takes another Finish at the
        // creation stage to close.
        if (m_currentStep == freeformPage && m_view.freeformStage() == 1) {
            next();
            return;
        }
        // After a walk to page 8 the flag is still false unless an earlier call set it, so the
        // wizard stays open there and the next Finish builds the cube.
        if (!m_finishAllowed)
            return;

        // A successful build has cleared the changed mark, so the save page closes without a
        // question. At the creation stage the editor's own built state decides instead.
        const bool ask =
            atCreationStage() ? !m_view.freeformCubeBuilt() : m_state.theCube && m_state.theCube->changed();
        if (ask && !m_prompts.ask(notBuiltQuestion, warningTitle))
            return;
        m_view.endWizard(true, ask && m_currentStep != freeformPage);
        clearTables();
    });
}

void StepMachine::cancel()
{
    m_errorPath.run([&] {
        if (m_state.wizardBusy || !m_state.theCube)
            return;
        if (m_state.theCube->changed() && !m_prompts.ask(notSavedQuestion, warningTitle))
            return;
        m_view.endWizard(false, true);
        clearTables();
    });
}

void StepMachine::clearTables()
{
    // Only the strings are emptied, not the lists, so their length stays valid for at in setStep.
    // The first write also detaches them from the shared initial tables, which stay full for
    // another machine.
    for (QString& title : m_stepTitles)
        title.clear();
    for (QString& text : m_stepTexts)
        text.clear();
}

} // namespace quorlin
