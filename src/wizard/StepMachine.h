#pragma once

#include "foundation/ErrorPath.h"

#include <QString>
#include <QStringList>

namespace quorlin {

class Prompts;
class WizardPage;
struct SharedState;

/// What the step machine drives: the stacked pages and the command buttons of the control, the mode
/// chosen on the mode page, the free-form editor's stage on page 9, the build, and the end of the wizard.
/// The control implements it; tests put a recording one in its place.
class StepView {
public:
    virtual ~StepView() = default;

    /// Pages 0 to 9; any other number is an error (Error thrown).
    virtual WizardPage& page(int number) = 0;
    virtual void bringToFront(int number) = 0;
    /// Raises `stepDescription` with the title and the page number.
    virtual void announce(const QString& title, int stepNumber) = 0;
    virtual void enableBackNext(bool back, bool next) = 0;
    /// The window that Finish keeps from repainting while it walks forward.
    virtual QWidget& repaintWindow() = 0;

    /// The mode page's choice: true for free form (page 9 follows), false for an Excel report (page 3).
    virtual bool freeFormChosen() const = 0;
    /// Page 9's stage, read afresh each time: 1 while the cube is defined, 2 while it is created.
    virtual int freeformStage() const = 0;
    /// Shows the creation stage's heading and description on page 9.
    virtual void showCreationTexts() = 0;
    /// Goes back from the creation stage to the definition stage, with its texts.
    virtual void returnToDefinition() = 0;
    /// Whether the free-form editor has built its cube.
    virtual bool freeformCubeBuilt() const = 0;

    /// Builds the cube from the save page: true when it was built, having shown its own result and cleared
    /// the cube's changed mark.
    virtual bool buildCube() = 0;
    /// Ends the wizard: releases the rule lists, unloads the open dialogs, stops the autosave when asked
    /// and raises `wizardResult`.
    virtual void endWizard(bool result, bool stopAutosave) = 0;
};

/// Which page follows which, when Next and Back are offered, and how Finish and Cancel end the wizard.
/// The machine keeps the current page, whether the page just left refused, whether Finish may close, and
/// the page titles; everything it shows goes through its StepView. Each operation is a procedure of the
/// control and runs under the control's error path.
///
/// Excel-report mode runs pages 0 to 8, free-form mode pages 0, 1, 2 and 9 (at two stages). Next and
/// Back show the wait cursor and, like Finish and Cancel, do nothing while a build, load or verification
/// runs (`SharedState::wizardBusy`); Back marks the cube changed even then.
class StepMachine {
public:
    static constexpr int pageCount = 10;
    static constexpr int savePage = 8;
    static constexpr int freeformPage = 9;

    StepMachine(StepView& view, SharedState& state, Prompts& prompts, ErrorPath errorPath);

    int currentStep() const { return m_currentStep; }
    /// Sets the page without showing it; `setStep` shows it.
    void setCurrentStep(int step) { m_currentStep = step; }
    bool finishAllowed() const { return m_finishAllowed; }
    bool stepFailed() const { return m_stepFailed; }

    /// Prepares the current page (unless page 9 is at its creation stage), brings page `stepNum` to the
    /// front, announces it and offers Back and Next. Every caller passes the current page.
    void setStep(int stepNum);
    bool okToMoveOn() const;
    bool okToMoveBack() const;
    /// Offers Back and Next as okToMoveBack and okToMoveOn say.
    void enableButtons();

    void next();
    void back();
    /// On the save page builds and closes; on an earlier page walks forward page by page.
    void finish();
    void cancel();

    /// The title sent for a page (index 1 to 10; 10 is page 9 at the creation stage), and the texts that
    /// the host asks for through `stepDescriptions`. Both are empty once the wizard has closed.
    QString stepTitle(int index) const;
    QStringList stepDescriptions() const;

private:
    bool atCreationStage() const;
    void prepare(int page);
    void clearTables();

    StepView& m_view;
    SharedState& m_state;
    Prompts& m_prompts;
    ErrorPath m_errorPath;

    int m_currentStep = 0;
    bool m_finishAllowed = false;
    bool m_stepFailed = false;
    QStringList m_stepTitles;
    QStringList m_stepTexts;
};

} // namespace quorlin
