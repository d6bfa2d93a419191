/*
 * Checks the large dimension editor that the zoom button of a wizard page opens. A test fetches a
 * page's editor, clicks its zoom button and finds the window through FrmBigDimEdit::instance,
 * which is looked up by the shared state. Closing the window is the step that matters most: it
 * binds a page editor to its dimension again. The cube in the shared state is the common data, so
 * an edit made there shows in whichever editor is reloaded.
 */
#include "WizardFixture.h"
#include "dialogs/FrmBigDimEdit.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/MemberTreeModel.h"
#include "platform/cube/Cube.h"
#include "wizard/pages/CategoryPage.h"
#include "wizard/pages/DimensionPage.h"
#include "wizard/pages/ModePage.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace quorlin {
namespace {

/// The measures, time and one category dimension, each with one member on its first level.
std::unique_ptr<Cube> threeDimensionCube()
{
    // Hierarchy and level take the dimension's name, and the member adds " 1": Region holds
    // "Region 1".
    auto cube = std::make_unique<Cube>("Sales");
    const std::pair<const char*, DimensionType> dimensions[] = {{"Measures", DimensionType::Measures},
                                                                {"Periods", DimensionType::Time},
                                                                {"Region", DimensionType::Category}};
    for (const auto& [name, type] : dimensions) {
        cube->addDimension(std::make_unique<Dimension>(name, type))
            ->addHierarchy(std::make_unique<Hierarchy>(name))
            ->addLevel(std::make_unique<Level>(name))
            ->addMember(std::make_unique<Member>(QString(name) + " 1"));
    }
    return cube;
}

class ZoomTest : public WizardFixture {
protected:
    ~ZoomTest() override
    {
        // The window outlives the wizard by design; each test leaves none behind.
        QPointer<FrmBigDimEdit> open = FrmBigDimEdit::instance(state);
        // This runs before the base destructor, so the control is still there when the window
        // closes. The QPointer turns null if closing already deleted the window, and the delete
        // below then does nothing.
        if (open)
            open->close();
        delete open;
    }

    /// The member editor of page `step`, shown on its dimension.
    HVDimEditCtrl& editorOfPage(int step)
    {
        // The first call starts the wizard and puts in the cube; later calls just change the page,
        // so edits and an open window carry over between pages.
        if (!control) {
            startWizard().modePage().OptionExcel->setChecked(true);
            state.theCube = threeDimensionCube();
        }
        control->setCurrentStep(step);
        if (step == 3)
            return *control->measuresPage().editor;
        if (step == 4)
            return *control->timePage().editor;
        // Steps other than 3 and 4 end up here, so callers pass 3, 4 or 5. The cast is unchecked
        // and relies on page 5 being a CategoryPage.
        return *static_cast<CategoryPage&>(control->pageAt(5)).HVDimEditCategory;
    }

    static void clickZoom(HVDimEditCtrl& editor) { editor.findChild<QToolButton*>("zoom")->click(); }
};

TEST_F(ZoomTest, EachPagesZoomOpensTheLargeEditorAndClosingItReloadsThePagesEditor)
{
    const std::pair<int, const char*> pages[] = {{3, "Measures"}, {4, "Periods"}, {5, "Region"}};
    for (const auto& [step, name] : pages) {
        SCOPED_TRACE(name);
        HVDimEditCtrl& editor = editorOfPage(step);
        Dimension* dimension = state.theCube->dimensionByName(name);
        ASSERT_EQ(editor.dimension(), dimension);
        ASSERT_TRUE(editor.flagD()) << "the page editors offer the toolbar";
        clickZoom(editor);

        FrmBigDimEdit* window = FrmBigDimEdit::instance(state);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), "Edit Dimension");
        EXPECT_EQ(window->HVDimEditbig->dimension(), dimension);
        // The large editor offers no zoom of its own.
        EXPECT_FALSE(window->HVDimEditbig->zoomEnabled());
        EXPECT_FALSE(window->HVDimEditbig->flagB());
        EXPECT_FALSE(window->HVDimEditbig->flagC());

        // An edit in the large window, while the page's editor has been left without the dimension.
        dimension->hierarchy(1)->level(1)->addMember(std::make_unique<Member>(QString(name) + " 2"));
        // Unbinding the page's editor makes the check after the close meaningful: the dimension
        // can then only have come back through closing.
        editor.setDimension(nullptr);
        window->butClose->click();
        EXPECT_FALSE(FrmBigDimEdit::instance(state));
        EXPECT_EQ(editor.dimension(), dimension);
        // Rows are fetched before they are counted; the two are the original member and the one
        // added above, such as "Region 1" and "Region 2".
        editor.model()->fetchAll({});
        EXPECT_EQ(editor.model()->rowCount(), 2);
    }
    EXPECT_FALSE(errors.crashDialog());
}

TEST_F(ZoomTest, ARequestWhileOpenKeepsTheLargeEditorsDimensionButClosingBindsTheLatestRequester)
{
    HVDimEditCtrl& measures = editorOfPage(3);
    clickZoom(measures);
    FrmBigDimEdit* window = FrmBigDimEdit::instance(state);
    HVDimEditCtrl& time = editorOfPage(4);
    clickZoom(time);
    ASSERT_EQ(FrmBigDimEdit::instance(state), window) << "one window at a time";
    // The second request came from the time page, yet the window still shows the measures.
    EXPECT_EQ(window->HVDimEditbig->dimension(), state.theCube->measuresDimension());

    // Cleared first, so that finding the time dimension afterwards proves that closing bound it to
    // the latest requester.
    time.setDimension(nullptr);
    window->close();
    EXPECT_EQ(time.dimension(), state.theCube->timeDimension());

    // An editor without a dimension opens nothing.
    time.setDimension(nullptr);
    clickZoom(time);
    EXPECT_FALSE(FrmBigDimEdit::instance(state));
}

TEST_F(ZoomTest, ACubeReplacedWhileTheWindowIsOpenLeavesTheRequesterWithoutADimension)
{
    HVDimEditCtrl& measures = editorOfPage(3);
    clickZoom(measures);
    FrmBigDimEdit* window = FrmBigDimEdit::instance(state);
    ASSERT_TRUE(window);

    // Replacing the cube takes the dimension the window was opened for with it. The new cube has a
    // "Measures" dimension too, but the requester is expected to end up with none.
    state.theCube = threeDimensionCube();
    window->close();
    EXPECT_EQ(measures.dimension(), nullptr) << "the old cube's dimension is gone";
}

TEST_F(ZoomTest, TheWindowReopensWhereAndAsLargeAsItWasClosed)
{
    HVDimEditCtrl& editor = editorOfPage(4);
    clickZoom(editor);
    FrmBigDimEdit* window = FrmBigDimEdit::instance(state);
    window->resize(420, 330);
    window->move(30, 40);
    // Both values are read now because the window is not used after its close. The position comes
    // from pos(), which includes the frame, as move() does.
    const QRect closedAt = window->geometry();
    const QPoint corner = window->pos();
    // The editor fills the width and leaves room for Close at the bottom right.
    EXPECT_EQ(window->HVDimEditbig->width(), window->frameGeometry().width());
    // Where the frame adds nothing to 420 by 330, the editor is 264 high and Close sits at 323,
    // 271.
    EXPECT_EQ(window->HVDimEditbig->height(), window->frameGeometry().height() - 66);
    EXPECT_EQ(window->butClose->pos(),
              QPoint(window->frameGeometry().width() - 97, window->frameGeometry().height() - 59));
    window->close();

    clickZoom(editor);
    // Looked up again, since the earlier pointer belongs to the closed window.
    window = FrmBigDimEdit::instance(state);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), closedAt.size());
    EXPECT_EQ(window->pos(), corner);
}

} // namespace
} // namespace quorlin
