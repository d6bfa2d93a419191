#pragma once

#include "wizard/pages/WizardPage.h"

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorlin {

class Dimension;
class FrmCollectiveNames;
class HVDimEditCtrl;
class HVPropertyEditCtrl;
class Level;
class Member;
class NamePrompt;

/// Page 5: the category dimensions, every dimension but the measures and time ones. The first tab lists
/// them and edits the members of the one picked; the second shows a tree of the dimensions with their
/// levels, rebuilt from the cube each time it is shown, where descriptions and level properties are edited.
/// The page keeps no data of its own: each handler finds its dimension and level again by the text of the
/// list entry or tree node. Dimensions are added, deleted and renamed from the button and the list's menu,
/// levels from the tree's menu (see DimensionManagement.h).
///
/// Preparing the page enables Finish, fills the list and picks its first dimension; leaving it needs a
/// dimension besides the measures and the time dimension. The handlers are public so that the control and
/// the tests can run them as the events do.
class CategoryPage : public WizardPage {
    Q_OBJECT

public:
    explicit CategoryPage(WizardContext& context, QWidget* parent = nullptr);
    ~CategoryPage() override;

    void prepare() override;
    bool leave() override;
    std::vector<HelpTopic> helpTopics() const override;

    /// A capture of the dimension's members has ended: shows them, sets the levels tab by whether there are
    /// any and closes the range dialog that served it.
    void restoreCategory(Dimension* dimension);
    /// The dimension of the list's selected entry; null when none is selected or it names no dimension.
    Dimension* selectedDimension() const;

    /// Shows a name prompt modal. Tests replace it to answer through the prompt's `newName`.
    std::function<void(NamePrompt&)> showNamePrompt;
    /// Shows the collective names dialog modal; replaceable as `showNamePrompt` is.
    std::function<void(FrmCollectiveNames&)> showCollectiveNames;

    // Event handlers, run by the widgets' events and by one another.
    void lstCategoryDimensions_MouseDown(Qt::MouseButton button, const QPoint& at);
    void tabCategory_Click(int previousTab);
    void trvCategoryDims_Click();
    void trvCategoryDims_MouseDown(Qt::MouseButton button, const QPoint& at);
    void trvCategoryDims_MouseMove(Qt::MouseButtons buttons, const QPoint& at);
    void edtCategoryDimensionDesc_KeyUp();
    void edtCategoryLevelDesc_KeyUp();
    void HVDimEditCategory_levelClicked();
    void HVDimEditCategory_zoomClicked();
    void HVDimEditCategory_memberAdded(Member* theMember);
    void HVDimEditCategory_selectedMember(Member* theMember);

    /// Captures members from worksheet cells for the selected dimension.
    void butSelCategoryDim_Click();

    // Dimension and level commands.
    void butGetCategoryDim_Click();
    void mnuDeleteDimension_Click();
    void mnuRenameDimension_Click();
    void mnuLevelAddLevel_Click();
    void mnuLevelDeleteLevel_Click();
    void mnuLevelRenameLevel_Click();

    QTabWidget* tabCategory;
    QPushButton* butSelCategoryDim;
    QPushButton* butGetCategoryDim;
    QGroupBox* Frame4;
    QListWidget* lstCategoryDimensions;
    QGroupBox* Frame5;
    QLineEdit* edtCategoryDimensionDesc;
    HVDimEditCtrl* HVDimEditCategory;
    QTreeWidget* trvCategoryDims;
    QLabel* lblCategoryDesc;
    QLineEdit* edtCategoryLevelDesc;
    QLabel* lblCategoryProperties;
    HVPropertyEditCtrl* HVPropertyEditCtrlCategory;

    QMenu* mnuDimension;
    QAction* mnuAddDimension;
    QAction* mnuDeleteDimension;
    QAction* mnuRenameDimension;
    QMenu* mnuLevel;
    QAction* mnuLevelAddLevel;
    QAction* mnuLevelDeleteLevel;
    QAction* mnuLevelRenameLevel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDimensionsTab();
    QWidget* buildAdvancedTab();
    void buildMenus();

    /// What a pick of the entry shows: its dimension's description and members, and its member range.
    void pickEntry(QListWidgetItem* entry);
    void pickFirstEntry();
    void selectRangeOf(const Dimension& dimension) const;
    void showLevelNode(const QTreeWidgetItem& node);
    Dimension& dimensionNamed(const QString& name) const;
    Level& levelOfNode(const QTreeWidgetItem& node) const;
    std::unique_ptr<NamePrompt> namePrompt(bool forLevel, const QString& caption, const QString& info,
                                           const QString& text);

    /// Made when first opened, and kept so that it is found again as the user left it.
    FrmCollectiveNames* m_collectiveNames = nullptr;
};

} // namespace quorlin
