#pragma once

#include "platform/controls/CubeFollower.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace quorlin {

class Application;
class CalculatedCell;
class HVCalculationsCtrl;
class HVDimEditCtrl;
class HVPropertyEditCtrl;
class Prompts;

/// What the creation stage's Build asks its host to do with the cube: the boxes as the user left them.
struct FreeformBuildRequest {
    /// "Cube Name" as typed; the host checks it.
    QString typedName;
    QString description;
    /// "Initialize Cube": build afresh, clearing the cube's figures, instead of updating it in place.
    bool initialize = false;
};

struct FreeformBuildOutcome {
    /// Built and stored.
    bool built = false;
    /// No cube of that name existed, so it was made afresh: the box is ticked.
    bool initializeTicked = false;
};

/// The free-form cube editor: the whole cube defined in one window, and then built.
///
/// Stage 1, definition: the "Cube Definition" tab holds the cube's tree on the left (the cube; its
/// dimensions, each with its levels; its calculations) and the chosen item's editor on the right: the
/// member editor for a dimension, the level property editor for a level, the calculation editor for a
/// calculation. The tree's context menu adds the measures dimension "Measures", the time dimension
/// "Periods", category dimensions, levels and calculations, and renames and deletes them; Measures and
/// Periods keep their names (see `FreeformEdits.h`). Names are asked for through `setPrompts`, deletions
/// confirmed there. The tree follows changes made to the cube in the editors and elsewhere.
///
/// Stage 2, creation: the cube's name, its description, "Initialize Cube" and Build. Build raises
/// `disableButtons(true)`, hands the boxes to the host's build function (which names, checks, builds and
/// stores the cube) and raises `disableButtons(false)` however it ends. "Initialize Cube" is ticked, on
/// every change of the name, exactly when no cube of that name exists (as the host's check says); an
/// update that leaves it unticked keeps the cube's figures.
///
/// `cubeBuilt` is true from a successful build until the cube or the creation boxes change.
///
/// Hot tips: while `hotTipSet` is on, a click or key on one of the editor's controls raises
/// `lookForHelp` with its topic (`HotTip`) and does nothing else, until `hotTipEnd`.
class HVFreeformEditCtrl : public QWidget {
    Q_OBJECT

public:
    /// What an item of the cube tree stands for.
    enum class ItemKind { Cube, Dimension, Level, Calculations, Calculation };
    /// The commands of the tree's context menu; each acts on the current item.
    enum class Command { AddMeasures, AddPeriods, AddDimension, AddLevel, Rename, Delete };
    /// The help topics that the editor asks for.
    enum HotTip {
        treeTopic = 1901,
        membersTopic = 1902,
        propertiesTopic = 1903,
        calculationTopic = 1904,
        nameTopic = 1905,
        descriptionTopic = 1906,
        initializeTopic = 1907,
        buildTopic = 1908,
    };

    using BuildFunction = std::function<FreeformBuildOutcome(const FreeformBuildRequest&)>;
    using ExistsFunction = std::function<bool(const QString& cubeName)>;
    /// Why a name typed for a dimension or a level is refused, beyond the editor's own rules; empty when
    /// it is not.
    using NameCheck = std::function<QString(const QString& name)>;

    explicit HVFreeformEditCtrl(QWidget* parent = nullptr);
    ~HVFreeformEditCtrl() override;

    /// Kept for the host: the application file, beside which the host builds.
    QString selectedApp() const { return m_selectedApp; }
    void setSelectedApp(const QString& path) { m_selectedApp = path; }
    /// Kept for the host: the spreadsheet.
    Application* excelApp() const { return m_excelApp; }
    void setExcelApp(Application* application) { m_excelApp = application; }
    /// The cube the editor works on, itself, not a copy; null after the cube's end. Setting it shows the
    /// cube as it is now, keeping the current item when it is the same cube again.
    Cube* theCube() const { return m_follower.cube(); }
    void setTheCube(Cube* cube);
    /// Whether the host opened the cube. Kept for the host; the creation stage goes by whether the cube's
    /// files exist.
    bool cubeOpened() const { return m_cubeOpened; }
    void setCubeOpened(bool opened) { m_cubeOpened = opened; }

    /// 1 definition, 2 creation. Setting 2 fills the creation boxes from the cube.
    int freeformStage() const { return m_stage; }
    void setFreeformStage(int stage);
    /// The tab shown at the definition stage, 1 for "Cube Definition", the only one.
    int editorStep() const;
    void setEditorStep(int step);
    /// True when the definition can be built; otherwise says what is missing, through the prompts and
    /// under the tree, and answers false.
    bool definitionComplete();
    bool cubeBuilt() const;

    void hotTipSet();
    void hotTipEnd();

    /// Where names are asked for and deletions confirmed; without it the commands that need it do nothing.
    void setPrompts(Prompts* prompts);
    void setNameCheck(NameCheck check) { m_nameCheck = std::move(check); }
    /// What Build runs; without it Build does nothing.
    void setBuildFunction(BuildFunction build) { m_build = std::move(build); }
    /// Whether a cube of that name exists, for "Initialize Cube"; without it the box is ticked.
    void setExistsFunction(ExistsFunction exists) { m_exists = std::move(exists); }

    /// The creation stage's Build, as its button does.
    void build();

    QAction* action(Command command) const;
    /// The kinds of calculation, in the order the menu lists them; each starts a new calculation of its
    /// kind in the calculation editor.
    const std::vector<QAction*>& calculationActions() const { return m_calculationActions; }
    /// The context menu as it was last shown, with only the commands of its item.
    QMenu* contextMenu() const { return m_menu; }
    /// The item of the tree that stands for the object (the cube itself for `ItemKind::Cube` and the
    /// calculations' node); null when none does.
    QTreeWidgetItem* itemFor(ItemKind kind, const void* object = nullptr) const;
    /// Makes the item current and shows its editor, as a click does.
    void choose(QTreeWidgetItem* item);
    /// What is missing, as `definitionComplete` last said it; empty when it said nothing.
    QString missing() const;

    QTabWidget* tabs = nullptr;
    QTreeWidget* trvCube = nullptr;
    QStackedWidget* editors = nullptr;
    HVDimEditCtrl* memberEditor = nullptr;
    HVPropertyEditCtrl* propertyEditor = nullptr;
    /// The form of the calculation shown; a new one for each calculation.
    HVCalculationsCtrl* calculationEditor = nullptr;
    /// A new calculation's member to calculate: its dimension and the member.
    QComboBox* cmbTargetDimension = nullptr;
    QComboBox* cmbTargetMember = nullptr;
    QLineEdit* edtCubeName = nullptr;
    QLineEdit* edtCubeDescription = nullptr;
    QCheckBox* chkInitialise = nullptr;
    QPushButton* butBuild = nullptr;
    QLabel* lblBuildResult = nullptr;

signals:
    /// For a window that the editor would open over the spreadsheet: the host puts its own window away
    /// first and brings it back after. The editor's windows (its name boxes and messages) open over the
    /// wizard, so it raises neither itself; page 9 passes both on to the host.
    void minimizeForm();
    void restoreForm();
    /// True while a build runs: the host's own buttons should not be used.
    void disableButtons(bool aFlag);
    /// Show help topic `htTag`.
    void lookForHelp(int htTag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDefinitionStage();
    QWidget* buildCreationStage();
    void makeActions();
    /// The controls that have a help topic.
    std::vector<std::pair<QWidget*, int>> hotTipControls() const;
    int hotTipTopicOf(QObject* watched) const;

    /// Draws the tree from the cube, keeping the current item when it is still there.
    void redrawTree();
    /// Shows the item's editor on the right, unless it shows already (`force` shows it anew).
    void showEditorFor(QTreeWidgetItem* item, bool force = false);
    void updateActions();
    void showMenu(const QPoint& at);
    ItemKind kindOf(const QTreeWidgetItem* item) const;
    void* objectOf(const QTreeWidgetItem* item) const;
    void cubeChangedElsewhere();

    /// Asks for a name until the check passes or the user cancels; empty when cancelled.
    QString askName(const QString& prompt, const QString& title, const QString& proposal,
                    const std::function<QString(const QString&)>& refusal);
    void addMeasures();
    void addPeriods();
    void addDimension();
    void addLevel();
    void renameCurrent();
    void deleteCurrent();
    /// A new calculation form in place of the one shown, given the cube.
    HVCalculationsCtrl* freshCalculationEditor();
    void startCalculation(int calcType);
    void fillTargetMembers();
    void targetChosen();
    void calculationDone(bool result, CalculatedCell* cell);
    /// Shows what the cube lacks under the tree; nothing for an empty list.
    void showMissing(const QStringList& gaps);

    void cubeNameChanged();
    void creationEdited();

    CubeFollower m_follower;
    QString m_selectedApp;
    Application* m_excelApp = nullptr;
    bool m_cubeOpened = false;
    int m_stage = 1;
    bool m_hotTips = false;
    Prompts* m_prompts = nullptr;
    NameCheck m_nameCheck;
    BuildFunction m_build;
    ExistsFunction m_exists;

    QStackedWidget* m_stages = nullptr;
    QWidget* m_cubeGuide = nullptr;
    QWidget* m_calculationsGuide = nullptr;
    QWidget* m_calculationPanel = nullptr;
    QWidget* m_targetRow = nullptr;
    QVBoxLayout* m_calculationLayout = nullptr;
    QLabel* m_missing = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_calculationMenu = nullptr;
    std::vector<QAction*> m_actions;
    std::vector<QAction*> m_calculationActions;

    /// What the right side shows: the kind and object of the item it was shown for.
    ItemKind m_shownKind = ItemKind::Cube;
    const void* m_shownObject = nullptr;
    bool m_drawing = false;

    bool m_built = false;
    std::uint64_t m_builtRevision = 0;
    /// While hot tips are on: the widgets that carry the what's-this pointer and are watched, each with
    /// the pointer it had of its own.
    std::vector<std::pair<QPointer<QWidget>, std::optional<QCursor>>> m_hotTipWidgets;
};

} // namespace quorlin
