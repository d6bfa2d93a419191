#pragma once

#include "build/ValidationSheet.h"
#include "dialogs/FrmDataRange.h"
#include "foundation/WizardCallbacks.h"
#include "wizard/StepMachine.h"
#include "wizard/WizardContext.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QStackedWidget;

namespace quorlin {

class Application;
class CategoryPage;
class Cube;
class DataPage;
class DimensionPage;
class ErrorContext;
class FreeformPage;
class CubeWork;
class FrmCalcValidation;
class FrmDataVerification;
class MemberCapture;
class ModePage;
class OQAutoSaveCtrl;
class Prompts;
class RulesPage;
class SavePage;
class TemplatePage;
class WelcomePage;
class WizardPage;
class Worksheet;
struct SharedState;

/// The cube wizard as a host embeds it: ten stacked pages over the command buttons Back, Next, Finish,
/// Cancel and Help. Everything the host does with the wizard goes through the members below, and
/// everything the wizard tells the host goes through the four signals; the control has no title of its
/// own and never closes itself.
///
/// Creating the control already shows its start page (the welcome page, or the template page once the
/// user chose to skip the welcome) and announces it. The host then sets `setSelectedApp`, `setExcelApp`,
/// optionally `setTheCube`, `setCubeOpened` and `setCurrentStep`, and calls `begin`, which prepares the
/// current page again with those in place. From then on the control is driven by its buttons and by the
/// dialogs' call-backs, and raises `wizardResult` once when Finish or Cancel ends it; what follows lies with
/// the host.
///
/// Every member runs under the error path of the module "HVVantricCtrl": an unexpected error closes the
/// window that holds the control and shows the crash report.
class HVVantricCtrl : public QWidget, private StepView {
    Q_OBJECT

public:
    /// All three must outlive the control.
    HVVantricCtrl(SharedState& state, ErrorContext& errors, Prompts& prompts, QWidget* parent = nullptr);
    ~HVVantricCtrl() override;

    // Public variables of the automation interface.
    bool& abort() { return m_fields.abort; }
    bool& cubeChangesMade() { return m_fields.cubeChangesMade; }
    bool& cubeDataLoaded() { return m_fields.cubeDataLoaded; }
    QString& helpFile() { return m_fields.helpFile; }
    bool& onlyFreeform() { return m_fields.onlyFreeform; }

    /// Shows the current page with the host's settings in place. First puts back, in the application
    /// file's folder, each cube that a killed build left set aside; one that cannot be put back is named
    /// in an error box, and the wizard goes on.
    void begin();
    /// Passed on to the free-form editor; the control keeps no copy.
    void setCubeOpened(bool wasOpened);
    /// Shows page `stepNum` without asking its predecessors. A number outside 0 to 9 names no page and
    /// takes the error path.
    void setCurrentStep(int stepNum);
    int currentStep() const { return m_steps.currentStep(); }
    QString selectedApp() const;
    /// The host's application file: its folder holds the cube files and the autosave file, the file itself
    /// the stored cubes. Not checked.
    void setSelectedApp(const QString& anApp);
    /// The spreadsheet, which must outlive the control. Not checked.
    void setExcelApp(Application* anApp);
    void setXLApp(Application* theApp) { setExcelApp(theApp); }
    /// Makes the cube current after warning when another process holds its local cube file open. Nothing
    /// else is reset.
    void setTheCube(std::unique_ptr<Cube> aCube);
    /// The description of each step, in page order (9 texts); empty once the wizard has closed.
    QStringList stepDescriptions() const;

    /// Hot-tip mode on the current page: its controls show their help topics instead of doing their work.
    void hotTipSet();
    void hotTipEnd();
    /// Where a control in hot-tip mode sends its topic: the help window (loaded hidden when it is not),
    /// unless another sink is set here.
    void setHelpTopicSink(std::function<void(int topic)> showTopic);

    /// Builds the cube: stores its definition when asked, makes its cube database and local cube file
    /// beside the application file, and loads the sheet (the active one) in between when asked. True when
    /// the cube was built; a refusal or failure has been explained to the user, naming the calculation at
    /// fault when there is one.
    bool createCube(const QString& sheetName, bool loadData, bool saveToStore, bool loadParents,
                    bool loadFormulas, bool initialize, bool clearFact);
    /// Compares the active report sheet with the cube built from it, marking a copy of the sheet, and shows
    /// the outcome: a message, the question whether to see a clean result, or the result dialog on the
    /// copy. With `revalidate` the result dialog that asked stays open. Answers the failing cells and sets
    /// both counts; a check that could not run or was stopped is never clean (see `lastValidation`).
    long createValidationSheet(const QString& sheetName, bool dataOnly, bool revalidate, long& badErrors,
                               long& goodErrors);
    /// What the last check found.
    const ValidationResult& lastValidation() const;
    /// Loads the report range of the sheet, which must be the active one, into the cube database's fact
    /// table, showing its progress with Stop. True when the cells were walked, also when the user stopped
    /// the walk (the rows written so far stay); false when nothing could be loaded, the user told why.
    bool loadTheData(const QString& sheetName, bool loadParents, bool loadFormulaCells);
    /// The data verification dialog's Reload Data: the active workbook's sheet of that name is made active,
    /// and the cube's figures are built again, without its calculations, from an emptied fact table
    /// holding that sheet. True when it was built and the load ran to its end.
    bool reloadData(const QString& sheetName);
    /// Filled by the calculation step; throws Error until then.
    void redrawCalcList(const QString& toSelect = {});
    void redrawSheetRules();

    // Call-backs of the capture dialogs. `restoreForm` is the signal of that name, which a dialog raises by
    // calling it.
    /// The worksheet picker stored the chosen sheets: opens the member range dialog that fits them, or
    /// makes the members from the sheet names, and hides the picker.
    void restoreDimension();
    /// A range dialog made the members: the page shows them and the dialog closes.
    void restoreMeasures();
    void restoreTime();
    void restoreCategory();
    void restoreData(const QString& theAddress);
    /// What the dialogs hold as `theControl`: these call-backs and `restoreForm`.
    WizardCallbacks& callbacks() { return *m_callbacks; }

    // The command buttons; clicking them is the same as calling these.
    void butNext_Click();
    void butBack_Click();
    void butFinish_Click();
    void butCancel_Click();
    /// Shows the help window serving this wizard; a window newly loaded opens on the guide to the whole job.
    void butHelp_Click();

    /// The control's private state, for the pages and for tests that check what the pages left.
    WizardFields& fields() { return m_fields; }
    const StepMachine& steps() const { return m_steps; }
    const CommandButtons& buttons() const { return m_buttons; }
    OQAutoSaveCtrl& autoSave() { return *m_autoSave; }
    WizardPage& pageAt(int number) { return page(number); }
    WelcomePage& welcomePage() const { return *m_welcome; }
    TemplatePage& templatePage() const { return *m_template; }
    ModePage& modePage() const { return *m_mode; }
    DimensionPage& measuresPage() const { return *m_measures; }
    DimensionPage& timePage() const { return *m_time; }
    /// The worksheet picker and the member range dialogs, and which capture is under way.
    MemberCapture& memberCapture() const { return *m_capture; }
    DataPage& dataPage() const { return *m_data; }
    RulesPage& rulesPage() const { return *m_rules; }
    SavePage& savePage() const { return *m_save; }
    FreeformPage& freeformPage() const { return *m_freeform; }
    /// The data verification dialog while it is open; null otherwise.
    FrmDataVerification* dataVerificationDialog() const;
    /// The calculation validation dialog while it is open; null otherwise.
    FrmCalcValidation* calcValidationDialog() const;
    /// The report data range dialog while it is open; null otherwise.
    FrmDataRange* dataRangeDialog() const { return m_dataRange; }
    QStackedWidget& pageStack() const { return *m_stack; }
    /// The last title and page number raised with `stepDescription`, for a host that connects after the
    /// control has announced its start page.
    QString lastStepDescription() const { return m_lastTitle; }
    int lastStepNumber() const { return m_lastStepNumber; }

signals:
    /// The wizard closed: true from Finish, false from Cancel.
    void wizardResult(bool result);
    /// The title to show for the page just shown, and its number.
    void stepDescription(const QString& description, int stepNumber);
    /// A dialog is about to be shown over the spreadsheet: the host should put the wizard's window away.
    void minimizeForm();
    /// The host should bring the wizard's window back. Calling it is the automation method of that name.
    void restoreForm();

private:
    // StepView
    WizardPage& page(int number) override;
    void bringToFront(int number) override;
    void announce(const QString& title, int stepNumber) override;
    void enableBackNext(bool back, bool next) override;
    QWidget& repaintWindow() override { return *this; }
    bool freeFormChosen() const override;
    int freeformStage() const override;
    void showCreationTexts() override;
    void returnToDefinition() override;
    bool freeformCubeBuilt() const override;
    bool buildCube() override;
    void endWizard(bool result, bool stopAutosave) override;

    void UserControl_Initialize();
    void buildPages();
    /// The ending of a measures or time capture: refreshes the page and closes the range dialog.
    void restoreCapturedPage(int captureKind, DimensionPage& page);
    QWidget* buildCommandArea();
    /// Opens the report data range dialog over the sheet for the data or rules page.
    void showDataRange(Worksheet& sheet);

    SharedState& m_state;
    Prompts& m_prompts;
    std::unique_ptr<WizardCallbacks> m_callbacks;
    ErrorPath m_errorPath;
    WizardFields m_fields;
    CommandButtons m_buttons;
    OQAutoSaveCtrl* m_autoSave;
    std::unique_ptr<MemberCapture> m_capture;
    std::unique_ptr<CubeWork> m_work;
    WizardContext m_context;
    StepMachine m_steps;

    QStackedWidget* m_stack = nullptr;
    std::array<WizardPage*, StepMachine::pageCount> m_pages{};
    WelcomePage* m_welcome = nullptr;
    TemplatePage* m_template = nullptr;
    ModePage* m_mode = nullptr;
    DimensionPage* m_measures = nullptr;
    DimensionPage* m_time = nullptr;
    DataPage* m_data = nullptr;
    RulesPage* m_rules = nullptr;
    SavePage* m_save = nullptr;
    FreeformPage* m_freeform = nullptr;
    /// Deletes itself when it closes.
    QPointer<FrmDataRange> m_dataRange;
    QString m_lastTitle;
    int m_lastStepNumber = -1;
};

} // namespace quorlin
