/*
 * Shows the range dialog in its six kinds and checks how spreadsheet selections become ranges of a
 * dimension and how the buttons turn these into members. dialogFor() wires a dialog to the shared
 * cube, application, control and a counter for picker unloads, and leaves the showing to the test.
 * Selections made while the dialog shows are recorded in the dimension, a list button builds
 * members from them, and the control is called back when the dialog is done. Tests tell the
 * endings apart by the control's calls, the counter and whether the dialog is still visible.
 */
#include "dialogs/MemberRangeDialog.h"

#include "DialogFixture.h"
#include "LabelWorkbook.h"
#include "platform/sheet/Workbook.h"
#include "support/Printers.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace quorlin {
namespace {

const QString selectionMessage =
    "Only selections with either a single row, or a single column are supported at this time";

class MemberRangeDialogTest : public DialogFixture {
protected:
    MemberRangeDialogTest()
    {
        state.theCube = captureCube();
        workbook = application.add(labelWorkbook({
            {"North", {{"A2", "East"}, {"A3", "West"}, {"A4", "Central"}}},
            {"South", {{"B4", "Coast"}, {"B5", "Hills"}}},
        }));
    }

    /// A dialog of the kind over the dimension that it serves, with the chosen sheets, ready to show.
    std::unique_ptr<MemberRangeDialog> dialogFor(MemberRangeKind kind, const QStringList& sheets)
    {
        // The dialog's own kind decides which dimension it serves, so one helper fits the
        // sheet-list kinds and their single-sheet twins. Each call also repoints dim, so later
        // checks concern the dialog made last.
        auto dialog = std::make_unique<MemberRangeDialog>(kind, context, prompts);
        const QString name = dialog->kind().dimensionType == DimensionType::Measures ? "Measures"
                             : dialog->kind().dimensionType == DimensionType::Time   ? "Periods"
                                                                                     : "Region";
        dim = state.theCube->dimensionByName(name);
        dim->setSheets(sheets);
        dialog->setDimension(dim);
        dialog->setApplication(&application);
        dialog->setControl(&control);
        dialog->setUnloadPicker([this] { ++pickerUnloads; });
        return dialog;
    }

    // Takes one or more areas separated by commas, which have to be valid addresses: "B4:B5,B7"
    // becomes two areas, with B4 as the active cell.
    void select(const QString& sheet, const QString& address)
    {
        Worksheet* worksheet = workbook->sheet(sheet);
        worksheet->activate();
        std::vector<CellRect> areas;
        for (const QString& area : address.split(','))
            areas.push_back(*parseRectAddress(area));
        worksheet->select(areas, areas.front().topLeft());
    }

    static QPushButton* button(QWidget& dialog, const char* name)
    {
        // findChild() gives null for a name that no child has, so the names must match the
        // dialog's object names exactly.
        return dialog.findChild<QPushButton*>(name);
    }
    static QLineEdit* box(QWidget& dialog) { return dialog.findChild<QLineEdit*>("txtRangeSelected"); }

    Workbook* workbook = nullptr;
    Dimension* dim = nullptr;
    int pickerUnloads = 0;
};

TEST_F(MemberRangeDialogTest, RecordsSingleRowsOrColumnsOnlyWhileShowing)
{
    auto dialog = dialogFor(MemberRangeKind::Category, {"North", "South"});
    select("South", "B4:B5");
    // Two rows by two columns, and still selected when the dialog opens, so the opening itself
    // brings up the message.
    select("North", "A2:B3");
    dialog->showForm();
    EXPECT_EQ(prompts.takeTexts(), QStringList{selectionMessage}) << "the selection as the dialog opens";
    EXPECT_EQ(dim->sheetRangeCount(), 0) << "nothing selected before the dialog showed";
    EXPECT_EQ(dialog->findChild<QListWidget*>("lstSelectedWS")->count(), 2);
    EXPECT_EQ(application.activeSheet()->name(), "North") << "the first sheet of the list";

    select("North", "A2:A4");
    select("South", "B4:B5,B7");
    // Refused, and the range recorded for South just before stays as it was.
    select("South", "A1:B2");
    EXPECT_EQ(prompts.takeTexts(), QStringList{selectionMessage});
    EXPECT_EQ(dim->rangeText(), "North!$A$2:$A$4\r\nSouth!$B$4:$B$5,$B$7");
    EXPECT_EQ(box(*dialog)->text(), "") << "the category dialog leaves the box to the list";

    dialog->close();
    select("North", "C1");
    EXPECT_EQ(dim->sheetRangeFor("North")->address, "$A$2:$A$4") << "a closed dialog follows nothing";
    EXPECT_TRUE(control.calls.isEmpty()) << "the close box hands nothing back";
    EXPECT_EQ(pickerUnloads, 0);
}

// Also covers the error flag: the showing that finds it set clears it and does not take the
// selection, so A2:A3 is recorded only at the second showing.
TEST_F(MemberRangeDialogTest, ASingleSheetDialogTakesTheSelectionAtEachShowing)
{
    auto dialog = dialogFor(MemberRangeKind::TimeSingle, {"North"});
    select("North", "A2:A3");
    state.errorReported = true;
    dialog->showForm();
    EXPECT_FALSE(state.errorReported);
    EXPECT_EQ(dim->sheetRangeCount(), 0) << "the first activation after an error does nothing";

    dialog->showForm();
    EXPECT_EQ(box(*dialog)->text(), "North!$A$2:$A$3");
    // A selection on another sheet adds a line and leaves North's range alone, even though only
    // North was chosen.
    select("South", "B4:B5");
    EXPECT_EQ(box(*dialog)->text(), "North!$A$2:$A$3\r\nSouth!$B$4:$B$5");
    EXPECT_TRUE(prompts.takeTexts().isEmpty());

    // The box starts with "North!", so the double click drops North's range and leaves South's.
    QTest::mouseDClick(box(*dialog), Qt::LeftButton);
    EXPECT_EQ(dim->rangeText(), "South!$B$4:$B$5") << "the sheet before the first \"!\" is forgotten";
    EXPECT_EQ(box(*dialog)->text(), "South!$B$4:$B$5") << "the box no longer shows what was forgotten";
}

TEST_F(MemberRangeDialogTest, NewListMakesTheMembersAndHandsBackOnce)
{
    struct Case {
        MemberRangeKind kind;
        QStringList sheets;
        const char* restore;
    };
    const std::vector<Case> cases{
        {MemberRangeKind::Measures, {"North", "South"}, "restoreMeasures"},
        {MemberRangeKind::Time, {"North", "South"}, "restoreTime"},
        {MemberRangeKind::Category, {"North", "South"}, "restoreCategory"},
        {MemberRangeKind::MeasuresSingle, {"North"}, "restoreMeasures"},
        {MemberRangeKind::TimeSingle, {"North"}, "restoreTime"},
        {MemberRangeKind::CategorySingle, {"North"}, "restoreCategory"},
    };
    for (const Case& c : cases) {
        // Has to come before dialogFor(), which looks the dimension up in the current cube.
        state.theCube = captureCube();
        control.calls.clear();
        pickerUnloads = 0;
        auto dialog = dialogFor(c.kind, c.sheets);
        SCOPED_TRACE(dialog->objectName().toStdString());
        // Selected before the dialog shows and not touched again, so the range that all six kinds
        // build from is the one taken at opening.
        select("North", "A2:A4");
        dialog->showForm();
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(dim->rangeText(), "North!$A$2:$A$4") << "the selection as the dialog opens";

        QTest::mouseClick(button(*dialog, "butNewList"), Qt::LeftButton);

        // A second sheet without a range of its own reads North's rows, which are empty there.
        EXPECT_EQ(membersOf(*dim), (QStringList{"East|East", "West|West", "Central|Central"}));
        // The general callback comes first, then the one for the kind of dimension, each once.
        EXPECT_EQ(control.calls, (QStringList{"restoreForm", c.restore}));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(pickerUnloads, 1);
        EXPECT_TRUE(prompts.takeTexts().isEmpty());
    }
}

TEST_F(MemberRangeDialogTest, NewListWithoutARangeKeepsTheMembersAndStaysOpen)
{
    auto dialog = dialogFor(MemberRangeKind::CategorySingle, {"North"});
    dim->hierarchy(1)->addLevel(std::make_unique<Level>("All Region"));
    dim->hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Old", "Old"));
    // A block is refused at opening, so the dialog shows without any recorded range.
    select("North", "A2:B3");
    dialog->showForm();
    // Drops the message about that block, so the check after the click sees only what the button
    // brings up.
    prompts.takeTexts();

    QTest::mouseClick(button(*dialog, "butNewList"), Qt::LeftButton);

    EXPECT_EQ(prompts.takeTexts(), QStringList{noRangeMessage});
    EXPECT_EQ(membersOf(*dim), QStringList{"Old|Old"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(control.calls.isEmpty());
    EXPECT_EQ(pickerUnloads, 1) << "the button is done with the picker all the same";
}

TEST_F(MemberRangeDialogTest, CancelHandsBackAndKeepsTheRanges)
{
    auto dialog = dialogFor(MemberRangeKind::Time, {"North", "South"});
    select("South", "B4:B5");
    dialog->showForm();
    // Moved away from where it opened, so that the equal position checked at the end cannot come
    // from default placement alone.
    dialog->move(40, 30);

    QTest::mouseClick(button(*dialog, "butCancel"), Qt::LeftButton);

    EXPECT_EQ(control.calls, QStringList{"restoreForm"});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(pickerUnloads, 1);
    EXPECT_EQ(dim->rangeText(), "South!$B$4:$B$5");
    // The range was recorded while the dialog showed and outlives Cancel, but no members are made
    // from it.
    EXPECT_EQ(dim->memberCount(), 0);

    // The single-sheet twin opens where this one was left.
    auto twin = dialogFor(MemberRangeKind::TimeSingle, {"North"});
    twin->showForm();
    EXPECT_EQ(twin->pos(), dialog->pos());
}

TEST_F(MemberRangeDialogTest, AFailureClosesTheDialogAndReportsIt)
{
    // Gone names no sheet of the workbook, so building members fails once the button is pressed.
    auto dialog = dialogFor(MemberRangeKind::Category, {"North", "Gone"});
    select("North", "A2:A4");
    dialog->showForm();

    QTest::mouseClick(button(*dialog, "butAddList"), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(state.errorReported);
    // A failure hands nothing back and does not unload the picker, whereas a refusal for want of a
    // range does unload it and keeps the dialog open.
    EXPECT_TRUE(control.calls.isEmpty());
    EXPECT_EQ(pickerUnloads, 0);
}

} // namespace
} // namespace quorlin
