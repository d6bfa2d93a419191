/*
 * Puts the wizard together and is the one place through which its parts reach each other. The
 * pages sit in a stack under fixed numbers, `m_steps` decides which one is shown and calls back
 * into the control to show it, and `CubeWork` and `MemberCapture` do the building and capturing.
 * Dialogs come back through `ControlCallbacks`, and most entry points run under `m_errorPath`,
 * which handles what they throw. The host constructs the control, hands it the application and
 * cube, calls `begin`, and learns of the end by `wizardResult`.
 */
#include "wizard/HVVantricCtrl.h"

#include "build/CubeSetAside.h"
#include "build/FrmDataVerification.h"
#include "dialogs/FrmDataRange.h"
#include "foundation/CubeFiles.h"
#include "foundation/Files.h"
#include "foundation/FlagScope.h"
#include "foundation/SettingsStore.h"
#include "foundation/SharedState.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/OQAutoSaveCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"
#include "rules/FrmCalcEditor.h"
#include "rules/FrmCalcValidation.h"
#include "wizard/CubeWork.h"
#include "wizard/FrmHelp.h"
#include "wizard/MemberCapture.h"
#include "wizard/pages/CalculationTree.h"
#include "wizard/pages/CategoryPage.h"
#include "wizard/pages/DataPage.h"
#include "wizard/pages/DimensionPage.h"
#include "wizard/pages/FreeformPage.h"
#include "wizard/pages/ModePage.h"
#include "wizard/pages/ReportRangePanel.h"
#include "wizard/pages/RulesPage.h"
#include "wizard/pages/SavePage.h"
#include "wizard/pages/TemplatePage.h"
#include "wizard/pages/WelcomePage.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorlin {

namespace {

const QString moduleName = QStringLiteral("HVVantricCtrl");

/// What the dialogs call back: the control's own call-backs.
class ControlCallbacks : public WizardCallbacks {
public:
    // The control owns this object, so the reference stays valid for as long as the object lives.
    explicit ControlCallbacks(HVVantricCtrl& control) : m_control(control) {}

    void restoreDimension() override { m_control.restoreDimension(); }
    void restoreMeasures() override { m_control.restoreMeasures(); }
    void restoreTime() override { m_control.restoreTime(); }
    void restoreCategory() override { m_control.restoreCategory(); }
    void restoreData(const QString& theAddress) override { m_control.restoreData(theAddress); }
    // The only call-back that emits a signal directly; the others go through the control's own
    // methods. Qt signals are public functions, so another class can emit them.
    void restoreForm() override { emit m_control.restoreForm(); }
    bool reloadData(const QString& sheetName) override { return m_control.reloadData(sheetName); }
    long createValidationSheet(const QString& sheetName, bool dataOnly, bool revalidate, long& badErrors,
                               long& goodErrors) override
    {
        return m_control.createValidationSheet(sheetName, dataOnly, revalidate, badErrors, goodErrors);
    }
    bool createCube(const QString& sheetName, bool loadData, bool saveToStore, bool loadParents,
                    bool loadFormulas, bool initialize, bool clearFact) override
    {
        return m_control.createCube(sheetName, loadData, saveToStore, loadParents, loadFormulas, initialize,
                                    clearFact);
    }
    void redrawCalcList(const QString& toSelect) override { m_control.redrawCalcList(toSelect); }
    void redrawSheetRules() override { m_control.redrawSheetRules(); }

private:
    HVVantricCtrl& m_control;
};

// A missing file is no error. One that exists but cannot be deleted throws, and so ends the
// caller's remaining steps.
void removeStaleFile(const QString& path)
{
    if (fileExists(path) && !QFile::remove(path))
        throw Error(moduleName, QStringLiteral("The file %1 cannot be deleted.").arg(path));
}

/// A build that was killed may have left the cube it replaced set aside: it comes back before the wizard
/// offers the folder's cubes. One that cannot is named, and waits for the next build of that cube.
void putBackSetAsideCubes(const QString& applicationFile, Prompts& prompts)
{
    // With no application selected there is no folder to look in.
    if (applicationFile.isEmpty())
        return;
    const QString cubeFolder = folderOf(applicationFile);
    // Caught here and not left to the error path of `begin`, so that the user reads the message
    // and the wizard still shows its page.
    try {
        recoverSetAsideCubesIn(cubeFolder);
    } catch (const Error& error) {
        // The description is set between two sentences of the message, so it gets a full stop when
        // it has none: "Access denied" becomes "Access denied.", and "Access denied." stays.
        QString why = error.description();
        if (!why.endsWith(u'.'))
            why += u'.';
        prompts.error(QStringLiteral("A cube that an interrupted build set aside in %1 cannot be put back.  "
                                     "%2  It stays there, and comes back when that cube is built again.")
                          .arg(QDir::toNativeSeparators(cubeFolder), why));
    }
}

} // namespace

HVVantricCtrl::HVVantricCtrl(SharedState& state, ErrorContext& errors, Prompts& prompts, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_prompts(prompts),
      m_callbacks(std::make_unique<ControlCallbacks>(*this)),
      m_errorPath(errors, moduleName, Closer::containerOf(*this)),
      m_autoSave(new OQAutoSaveCtrl(this)),
      m_capture(std::make_unique<MemberCapture>(state, errors, prompts, *m_callbacks, m_fields,
                                                [this] { emit minimizeForm(); })),
      m_context{state,    prompts,         m_errorPath,
                m_fields, m_buttons,       *m_autoSave,
                {},       m_capture.get(), [this](Worksheet& sheet) { showDataRange(sheet); }},
      m_steps(*this, state, prompts, m_errorPath)
{
    setObjectName("HVVantricCtrl");
    auto* layout = new QVBoxLayout(this);
    // The pages come first because `CubeWork` needs the save page. They are given `m_context`
    // before its `work`, `callbacks` and `showHelpTopic` are set below, so a page must not use
    // these in its constructor.
    buildPages();
    m_work = std::make_unique<CubeWork>(state, prompts, m_fields, *m_callbacks, *m_save, *this,
                                        [this] { emit minimizeForm(); });
    m_context.work = m_work.get();
    m_context.callbacks = m_callbacks.get();
    // `m_rules` is looked up when a rule is edited, not now; the editing itself is done by the
    // tree on the rules page.
    m_work->editRule = [this](CalculatedCell& cell) { m_rules->trvCube->editCalculatedCell(cell); };
    m_context.showHelpTopic = [this](int topic) { FrmHelp::sendTopic(m_state, topic); };
    layout->addWidget(m_stack, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addWidget(buildCommandArea());
    // Has to come last: it uses the pages, the stack and the command buttons made above.
    UserControl_Initialize();
}

// Defined here, where `ControlCallbacks`, `CubeWork` and `MemberCapture` are complete types, as
// the owning pointers need in order to delete them.
HVVantricCtrl::~HVVantricCtrl() = default;

void HVVantricCtrl::buildPages()
{
    m_stack = new QStackedWidget(this);
    m_welcome = new WelcomePage(m_context);
    m_template = new TemplatePage(m_context);
    m_mode = new ModePage(m_context);
    m_freeform = new FreeformPage(m_context);
    // The free-form editor puts the wizard's window away and brings it back through the host.
    connect(m_freeform, &FreeformPage::minimizeForm, this, &HVVantricCtrl::minimizeForm);
    connect(m_freeform, &FreeformPage::restoreForm, this, &HVVantricCtrl::restoreForm);
    // The page gets a function and not a value because the mode is chosen on an earlier page,
    // after this one has been constructed.
    m_measures =
        new DimensionPage(measuresPageKind(), m_context, [this] { return m_mode->freeFormChosen(); });
    m_time = new DimensionPage(timePageKind(), m_context, [this] { return m_mode->freeFormChosen(); });
    m_data = new DataPage(m_context);
    m_rules = new RulesPage(m_context);
    m_save = new SavePage(m_context);
    // The position in this list is the page number: 0 is the welcome page, 5 the category page, 6
    // the data page, 7 the rules page, 9 the free-form page. `page(5)` is cast to `CategoryPage`,
    // and `restoreData` tests for 6 and 7, so a change of order must be followed there and in the
    // step machine.
    m_pages = {m_welcome, m_template, m_mode, m_measures, m_time, new CategoryPage(m_context),
               m_data,    m_rules,    m_save, m_freeform};
    // The list must hold at least `pageCount` pages. They were made without a parent; adding them
    // to the stack gives them one, which then deletes them.
    for (int i = 0; i < StepMachine::pageCount; ++i) {
        m_pages[i]->setObjectName(QStringLiteral("fraStep%1").arg(i));
        m_stack->addWidget(m_pages[i]);
    }
}

QWidget* HVVantricCtrl::buildCommandArea()
{
    auto* area = new QWidget(this);
    area->setObjectName("fraCommand");
    m_buttons.frame = area;
    // Sets the object name along with the text, so that a button can be found by a name that does
    // not change with translation.
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, area);
        b->setObjectName(name);
        return b;
    };
    m_buttons.help = button("butHelp", tr("Help"));
    m_buttons.back = button("butBack", tr("<- Back"));
    m_buttons.next = button("butNext", tr("Next ->"));
    m_buttons.finish = button("butFinish", tr("Finish"));
    m_buttons.cancel = button("butCancel", tr("Cancel"));
    m_buttons.next->setDefault(true);

    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_buttons.help);
    row->addStretch();
    row->addWidget(m_buttons.back);
    row->addWidget(m_buttons.next);
    row->addSpacing(12);
    row->addWidget(m_buttons.finish);
    row->addWidget(m_buttons.cancel);

    // The buttons start out enabled; `m_steps.enableButtons()` sets their real state during
    // initialization.
    connect(m_buttons.next, &QPushButton::clicked, this, &HVVantricCtrl::butNext_Click);
    connect(m_buttons.back, &QPushButton::clicked, this, &HVVantricCtrl::butBack_Click);
    connect(m_buttons.finish, &QPushButton::clicked, this, &HVVantricCtrl::butFinish_Click);
    connect(m_buttons.cancel, &QPushButton::clicked, this, &HVVantricCtrl::butCancel_Click);
    connect(m_buttons.help, &QPushButton::clicked, this, &HVVantricCtrl::butHelp_Click);
    return area;
}

void HVVantricCtrl::UserControl_Initialize()
{
    m_errorPath.run([&] {
        // What an earlier run left in the shared state.
        m_state.theCalcMember = nullptr;
        m_state.correctedCoords.reset();
        m_state.correctedCells.clear();
        m_state.dimensionLocations.clear();

        QVariant showWelcome;
        fReadValue(userRoot, defaultsKey, "ShowCubeWizardStep1", "S", QStringLiteral("True"), showWelcome);
        // The comparison is exact: "True" starts at page 0, while "true" or "1" counts as switched
        // off, ticks the skip box and starts at page 1.
        const bool welcome = showWelcome.toString() == QLatin1String("True");
        m_welcome->setSkipTicked(!welcome);
        // The step is recorded first, then shown, and the buttons are set last, the same order as
        // in `setCurrentStep`.
        m_steps.setCurrentStep(welcome ? 0 : 1);
        m_steps.setStep(m_steps.currentStep());
        m_steps.enableButtons();

        auto cube = std::make_unique<Cube>(QStringLiteral("Untitled"));
        // A new, empty cube must not count as having changes before the user has made one.
        cube->setChanged(false);
        m_state.theCube = std::move(cube);
        m_fields.existingCube = false;
        // The page editors offer their zoom and collective-names buttons on the toolbar.
        m_measures->editor->setFlagD(true);
        m_time->editor->setFlagD(true);
        // The cast relies on the category page being number 5 in `buildPages`.
        static_cast<CategoryPage&>(page(5)).HVDimEditCategory->setFlagD(true);

        QVariant applicationDir;
        fReadValue(userRoot, defaultsKey, "ApplicationDir", "S", QString(), applicationDir);
        const QString folder = withFinalSeparator(applicationDir.toString());
        m_fields.helpFile = folder + QDir::toNativeSeparators("Skolvane/OQHelp.chm");
        // What a build of a cube that kept the default name leaves behind.
        removeStaleFile(localCubeFileIn(folder, "Untitled"));
        removeStaleFile(cubeDatabaseFileIn(folder, "Untitled"));

        QVariant debug;
        // Off unless the setting can be read and is exactly 1; a failed read leaves it off.
        m_state.debugMode = false;
        if (fReadValue(userRoot, preferencesKey, "debug", "D", 0, debug) == SettingsResult::ok)
            m_state.debugMode = debug.toInt() == 1;
    });
}

void HVVantricCtrl::begin()
{
    m_errorPath.run([&] {
        // Done before the page is shown, so that a cube put back is already in the folder when the
        // page looks there. The step was shown once during initialization, before the host could
        // select an application, and is shown again here.
        putBackSetAsideCubes(m_state.selectedApp, m_prompts);
        m_steps.setStep(m_steps.currentStep());
    });
}

void HVVantricCtrl::setCubeOpened(bool wasOpened)
{
    m_errorPath.run([&] { m_freeform->setCubeOpened(wasOpened); });
}

void HVVantricCtrl::setCurrentStep(int stepNum)
{
    // All three calls are needed: the first records the step, the second shows it, and the third
    // brings the buttons into line.
    m_errorPath.run([&] {
        m_steps.setCurrentStep(stepNum);
        m_steps.setStep(stepNum);
        m_steps.enableButtons();
    });
}

QString HVVantricCtrl::selectedApp() const
{
    return m_state.selectedApp;
}

void HVVantricCtrl::setSelectedApp(const QString& anApp)
{
    m_state.selectedApp = anApp;
}

// Only the pointer is kept, so the application must outlive the wizard's use of it.
void HVVantricCtrl::setExcelApp(Application* anApp)
{
    m_state.excelApp = anApp;
}

void HVVantricCtrl::setTheCube(std::unique_ptr<Cube> aCube)
{
    m_errorPath.run([&] {
        // A cube whose local cube file is held open is still made current, after the warning.
        checkIfCubeIsOpen(m_state.selectedApp, aCube ? aCube->name() : QString(), m_prompts);
        // The move empties `aCube`, so its name has to be read before, as the check above does. A
        // null cube is accepted and is checked under an empty name.
        m_state.theCube = std::move(aCube);
    });
}

QStringList HVVantricCtrl::stepDescriptions() const
{
    return m_steps.stepDescriptions();
}

// Called by the help window through its `theControl`; the tips go to whichever page is shown at
// that moment.
void HVVantricCtrl::hotTipSet()
{
    m_errorPath.run([&] { page(m_steps.currentStep()).hotTipSet(); });
}

void HVVantricCtrl::hotTipEnd()
{
    m_errorPath.run([&] { page(m_steps.currentStep()).hotTipEnd(); });
}

// Replaces the function set in the constructor, which sends topics to the help window; from then
// on the pages' topics go to `showTopic` instead.
void HVVantricCtrl::setHelpTopicSink(std::function<void(int topic)> showTopic)
{
    m_context.showHelpTopic = std::move(showTopic);
}

bool HVVantricCtrl::createCube(const QString& sheetName, bool loadData, bool saveToStore, bool loadParents,
                               bool loadFormulas, bool initialize, bool clearFact)
{
    return m_errorPath.run([&] {
        // Request fields that are not among the parameters keep their defaults, and
        // `CubeWork::build` fills in the name, the existing-cube flag and the stop flag.
        CubeBuildRequest request;
        request.sheetName = sheetName;
        request.loadData = loadData;
        request.saveToStore = saveToStore;
        request.loadParents = loadParents;
        request.loadFormulas = loadFormulas;
        request.initialize = initialize;
        request.clearFact = clearFact;
        // Answers `built()` alone, unlike `CubeWork::buildForCheck`, which also asks how the load
        // ended.
        return m_work->build(request).built();
    });
}

long HVVantricCtrl::createValidationSheet(const QString& sheetName, bool dataOnly, bool revalidate,
                                          long& badErrors, long& goodErrors)
{
    return m_errorPath.run([&] {
        return m_work->createValidationSheet(sheetName, dataOnly, revalidate, badErrors, goodErrors);
    });
}

bool HVVantricCtrl::loadTheData(const QString& sheetName, bool loadParents, bool loadFormulaCells)
{
    return m_errorPath.run([&] { return m_work->loadTheData(sheetName, loadParents, loadFormulaCells); });
}

bool HVVantricCtrl::reloadData(const QString& sheetName)
{
    return m_errorPath.run([&] { return m_work->reloadData(sheetName); });
}

const ValidationResult& HVVantricCtrl::lastValidation() const
{
    return m_work->lastValidation();
}

FrmDataVerification* HVVantricCtrl::dataVerificationDialog() const
{
    return m_work->dataVerificationDialog();
}

FrmCalcValidation* HVVantricCtrl::calcValidationDialog() const
{
    return m_work->calcValidationDialog();
}

void HVVantricCtrl::redrawCalcList(const QString& toSelect)
{
    m_errorPath.run([&] { m_rules->redrawCalcList(toSelect); });
}

void HVVantricCtrl::redrawSheetRules()
{
    m_errorPath.run([&] { m_rules->redrawSheetRules(); });
}

void HVVantricCtrl::restoreDimension()
{
    m_errorPath.run([&] { m_capture->restoreDimension(); });
}

void HVVantricCtrl::restoreMeasures()
{
    // The capture kinds are 1 for measures and 2 for time. They are not page numbers: those pages
    // are 3 and 4.
    m_errorPath.run([&] { restoreCapturedPage(1, *m_measures); });
}

void HVVantricCtrl::restoreTime()
{
    m_errorPath.run([&] { restoreCapturedPage(2, *m_time); });
}

void HVVantricCtrl::restoreCapturedPage(int captureKind, DimensionPage& page)
{
    Dimension* dimension = m_capture->capturedDimension(captureKind);
    // The page is told even when the dimension is null, and only then does the error follow. The
    // throw also skips unloading the range dialog, which needs a dimension to refer to.
    page.showCapturedMembers(dimension);
    if (!dimension)
        throw Error(moduleName, QStringLiteral("The captured dimension is no longer in the cube."));
    m_capture->unloadRangeDialog(captureKind, *dimension);
}

void HVVantricCtrl::restoreCategory()
{
    m_errorPath.run([&] {
        // The kind is not fixed here as it is for measures and time but asked of `m_capture` at
        // the time of the call.
        static_cast<CategoryPage&>(page(5)).restoreCategory(
            m_capture->capturedDimension(m_capture->rangeDialogKind()));
    });
}

void HVVantricCtrl::restoreData(const QString& theAddress)
{
    m_errorPath.run([&] {
        // Only the rules page (7) and the data page (6) take an address. On another step the
        // address is dropped, but the wizard still comes back and the range dialog still closes.
        if (m_steps.currentStep() == 7)
            m_rules->verification->showCapturedAddress(theAddress);
        else if (m_steps.currentStep() == 6)
            m_data->panel->showCapturedAddress(theAddress);
        // The address is in its panel before the wizard's window returns, so the user sees it
        // filled in, and the range dialog closes last.
        emit restoreForm();
        if (m_dataRange)
            m_dataRange->close();
    });
}

void HVVantricCtrl::showDataRange(Worksheet& sheet)
{
    // The wizard's window goes away first, so that the sheet is free for selecting a range when
    // the dialog appears.
    emit minimizeForm();
    if (!m_dataRange)
        m_dataRange = new FrmDataRange(m_state, this);
    // Set at every opening, since a dialog still there from before may hold another sheet.
    m_dataRange->setXlSheet(&sheet);
    m_dataRange->theControl = m_callbacks.get();
    m_dataRange->showModeless();
}

void HVVantricCtrl::butNext_Click()
{
    // No error path is opened in this handler or the three next to it for Back, Finish and Cancel:
    // `m_steps` was given `m_errorPath` at construction.
    m_steps.next();
}

void HVVantricCtrl::butBack_Click()
{
    m_steps.back();
}

void HVVantricCtrl::butFinish_Click()
{
    m_steps.finish();
}

void HVVantricCtrl::butCancel_Click()
{
    m_steps.cancel();
}

void HVVantricCtrl::butHelp_Click()
{
    m_errorPath.run([&] {
        FrmHelp& help = FrmHelp::load(m_state);
        // These have to be set before `showModeless`, which hands `wizard` and `wstep` to the help
        // control as it activates the window. They are set on each click, because closing help
        // drops `theControl`.
        help.wizard = 5;
        help.wstep = 1;
        help.theControl = this;
        help.showModeless();
    });
}

WizardPage& HVVantricCtrl::page(int number)
{
    // Stops a bad number before it indexes `m_pages`: -1 and `pageCount` both throw, and
    // `pageCount` - 1 is the last that passes.
    if (number < 0 || number >= StepMachine::pageCount)
        throw Error(moduleName, QStringLiteral("There is no page %1.").arg(number));
    return *m_pages[number];
}

void HVVantricCtrl::bringToFront(int number)
{
    m_stack->setCurrentWidget(&page(number));
}

void HVVantricCtrl::announce(const QString& title, int stepNumber)
{
    // Stored before the signal goes out, so that both are already current when a connected slot
    // runs.
    m_lastTitle = title;
    m_lastStepNumber = stepNumber;
    emit stepDescription(title, stepNumber);
}

void HVVantricCtrl::enableBackNext(bool back, bool next)
{
    m_buttons.back->setEnabled(back);
    m_buttons.next->setEnabled(next);
}

bool HVVantricCtrl::freeFormChosen() const
{
    return m_mode->freeFormChosen();
}

int HVVantricCtrl::freeformStage() const
{
    return m_freeform->freeformStage();
}

void HVVantricCtrl::showCreationTexts()
{
    m_freeform->showCreationTexts();
}

// Texts, editor step and stage go back together; resetting only some would leave the page showing
// one stage while `freeformStage` reports another.
void HVVantricCtrl::returnToDefinition()
{
    m_freeform->showDefinitionTexts();
    m_freeform->setEditorStep(1);
    m_freeform->setFreeformStage(1);
}

bool HVVantricCtrl::freeformCubeBuilt() const
{
    return m_freeform->cubeBuilt();
}

bool HVVantricCtrl::buildCube()
{
    // The flag is set here because `CubeWork` does not set it for a build. While it is set,
    // `reloadData` turns away a request that arrives from a dialog during the build.
    const FlagScope busy(m_state.wizardBusy);
    return m_work->buildFromSavePage();
}

void HVVantricCtrl::endWizard(bool result, bool stopAutosave)
{
    // Saving is stopped before the dialogs are taken down, and only when the caller asks for it.
    if (stopAutosave)
        m_autoSave->stopSaving();
    m_capture->unloadAll();
    if (m_dataRange)
        m_dataRange->close();
    m_work->closeDialogs();
    // The calculation editor belongs to the tree on the rules page, so `closeDialogs` does not
    // reach it and it is closed separately.
    if (FrmCalcEditor* editor = m_rules->trvCube->calcEditor())
        editor->close();
    // Sent last, when the dialogs are closed, because the host may put the control away in answer
    // to it. Nothing that touches the control should be added after it.
    emit wizardResult(result);
}

} // namespace quorlin
