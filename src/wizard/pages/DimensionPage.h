#pragma once

#include "platform/cube/Dimension.h"
#include "wizard/pages/WizardPage.h"

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;

namespace quorlin {

class FrmCollectiveNames;
class HVDimEditCtrl;
class HVPropertyEditCtrl;
class Member;
class NamePrompt;

/// Pages 3 and 4 are twins: each shows the member editor of one dimension, the measures on page 3 and the
/// time periods on page 4, on a first tab, and that dimension's levels on an "Advanced " tab. This table
/// holds what sets them apart; behaviour that only one of them has is read from `dimensionType` below.
struct DimensionPageKind {
    int number;
    /// The member capture that the page's button starts, and the help topic of that button.
    int captureKind;
    int captureTopic;
    /// The help topic of the member description box.
    int descTopic;
    DimensionType dimensionType;
    /// What the page creates when the cube has no such dimension.
    const char* dimensionName;
    const char* hierarchyName;
    const char* levelName;
    /// Shown when Next finds the dimension without members.
    const char* emptyMessage;

    const char* heading;
    const char* text;
    const char* tabName;
    const char* memberTabCaption;
    const char* memberTabHelp;
    const char* buttonName;
    const char* descFrameName;
    const char* descBoxName;
    const char* editorName;
    const char* levelListName;
    const char* levelListLabelName;
    const char* levelListLabel;
    const char* levelDescBoxName;
    const char* levelDescLabelName;
    const char* propertyEditorName;
    const char* propertiesLabelName;
    /// Empty for no text under the level controls.
    const char* levelTabHelp;
};

const DimensionPageKind& measuresPageKind();
const DimensionPageKind& timePageKind();

/// One of the two pages. Preparing it finds the page's dimension in the cube, creating it when there is
/// none, reselects its recorded member range on the active sheet and binds the member editor to it;
/// leaving it refuses while the dimension has no members. The page keeps no data of its own: every handler
/// looks the dimension up again and writes into the cube's objects directly.
///
/// The measures page hides its "Advanced " tab at every preparation and does nothing more in free-form
/// mode. The time page alone has the level menu (`mnuTime`, which adds, deletes and renames the time
/// dimension's levels, see DimensionManagement.h), the wait cursor and the hot tip of its level list, and the
/// collective-names button of its editor.
class DimensionPage : public WizardPage {
    Q_OBJECT

public:
    /// `freeFormChosen` says whether the mode page's free-form option is selected.
    DimensionPage(const DimensionPageKind& kind, WizardContext& context, std::function<bool()> freeFormChosen,
                  QWidget* parent = nullptr);

    const DimensionPageKind& kind() const { return m_kind; }
    bool isMeasures() const { return m_kind.dimensionType == DimensionType::Measures; }
    /// The page's dimension as the cube has it now; null when it has none.
    Dimension* dimension() const;

    void prepare() override;
    bool leave() override;
    std::vector<HelpTopic> helpTopics() const override;

    /// A capture handed control back: the editor shows the dimension's members, and the levels tab is
    /// enabled exactly when there are some.
    void showCapturedMembers(Dimension* dimension);

    // The handlers, callable as the page's own controls call them.
    void butGet_Click();
    /// Refills the level list when the "Advanced " tab is the current one.
    void tab_Click();
    void lstLevels_Click();
    void lstLevels_MouseDown(Qt::MouseButton button, const QPoint& at);
    void edtDesc_KeyUp();
    void edtLevelDesc_KeyUp();
    void HVDimEdit_memberAdded(Member* theMember);
    void HVDimEdit_selectedMember(Member* theMember);
    void HVDimEdit_zoomClicked();
    /// Time page only; the measures editor's button has no handler.
    void HVDimEdit_levelClicked();

    // The time level commands: the items of `mnuTime`.
    void mnuTimeAddLevel_Click();
    void mnuTimeDeleteLevel_Click();
    void mnuTimeRenameLevel_Click();

    /// Shows a name prompt modal. Tests replace it to answer through the prompt's `newName`.
    std::function<void(NamePrompt&)> showNamePrompt;
    /// Shows the collective names dialog modal; replaceable as `showNamePrompt` is.
    std::function<void(FrmCollectiveNames&)> showCollectiveNames;

    QLabel* heading = nullptr;
    QTabWidget* tabs = nullptr;
    QPushButton* butGet = nullptr;
    QGroupBox* fraDesc = nullptr;
    QLineEdit* edtDesc = nullptr;
    HVDimEditCtrl* editor = nullptr;
    QListWidget* lstLevels = nullptr;
    QLineEdit* edtLevelDesc = nullptr;
    QLabel* lblLevelDesc = nullptr;
    HVPropertyEditCtrl* propertyEditor = nullptr;
    QLabel* lblLevelProperties = nullptr;
    /// The time page's level menu; null on the measures page.
    QMenu* mnuTime = nullptr;
    QAction* mnuTimeAddLevel = nullptr;
    QAction* mnuTimeDeleteLevel = nullptr;
    QAction* mnuTimeRenameLevel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMemberTab();
    void buildLevelTab();
    void buildMenu();
    /// The page's dimension, created as the table says when the cube has none.
    Dimension& findOrCreateDimension();
    void reselectRecordedRange(const Dimension& dimension);
    /// The level of the page's dimension named by the selected entry of the level list; null when none.
    Level* selectedLevel() const;
    Level* levelNamed(const QString& name) const;
    void showLevel(Level& level);

    /// The time dimension's first hierarchy, which the level commands change.
    Hierarchy& timeHierarchy() const;

    const DimensionPageKind& m_kind;
    std::function<bool()> m_freeFormChosen;
    /// Made when first opened, and kept so that it is found again as the user left it.
    FrmCollectiveNames* m_collectiveNames = nullptr;
};

} // namespace quorlin
