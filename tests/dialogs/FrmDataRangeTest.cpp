/*
 * Tests the modeless dialog with which the user picks a report range on a live sheet. Showing it
 * selects the recorded range or a default one, its label follows the selection on its sheet, and
 * closing it by any route hands the spreadsheet's selection to the control object. The dialog
 * deletes itself after closing, so the fixture holds it in a guarded pointer and checks with
 * gone() that it went.
 */
#include "dialogs/FrmDataRange.h"

#include "DialogFixture.h"
#include "foundation/DialogPositions.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SettingsStore.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "support/SheetFixture.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace quorlin {
namespace {

/// "Report": months in B1:D1, regions in A2:A3 and figures under them; "Notes" beside it, empty.
WorkbookData report()
{
    WorkbookData data;
    SheetData sheet;
    sheet.name = "Report";
    // An empty text means that the cell is a number.
    auto add = [&](int row, int column, const QString& text, double number = 0) {
        if (text.isEmpty()) {
            sheet.cells.push_back(numberAt(row, column, number));
            return;
        }
        // The cell stores an index into the shared strings. It is the size of the list before the
        // text is appended, so these two steps must stay in this order.
        sheet.cells.push_back(textAt(row, column, std::uint32_t(data.strings.size())));
        data.strings.push_back(text);
    };
    add(1, 2, "Jan");
    add(1, 3, "Feb");
    add(1, 4, "Mar");
    for (int row : {2, 3}) {
        add(row, 1, row == 2 ? "North" : "South");
        for (int column : {2, 3, 4})
            add(row, column, {}, row * 10 + column);
    }
    data.sheets.push_back(sheet);
    SheetData notes;
    notes.name = "Notes";
    data.sheets.push_back(notes);
    return data;
}

class FrmDataRangeTest : public DialogFixture {
protected:
    FrmDataRangeTest()
    {
        workbook = application.add(report());
        sheet = workbook->sheet("Report");
        state.theCube = std::make_unique<Cube>("Regional PL");
        periods = state.theCube->addDimension(std::make_unique<Dimension>("Periods", DimensionType::Time));
        region = state.theCube->addDimension(std::make_unique<Dimension>("Region"));
        periods->setSheetRange({"Report", "$B$1:$D$1"});
        region->setSheetRange({"Report", "$A$2:$A$3"});
    }

    /// The dialog as the data page opens it, over the active sheet.
    FrmDataRange* openDialog()
    {
        // The sheet and the control have to be in place before showing, which already selects a
        // range and may even close the dialog.
        dialog = new FrmDataRange(state);
        dialog->setXlSheet(application.activeSheet());
        dialog->theControl = &control;
        dialog->showModeless();
        return dialog;
    }

    QString selection() const { return application.selection().address(); }

    bool gone()
    {
        // Carries out the pending deletions first; until then a closed dialog still exists and the
        // guarded pointer is not null.
        deleteLater();
        return dialog.isNull();
    }

    Workbook* workbook = nullptr;
    Worksheet* sheet = nullptr;
    Dimension* periods = nullptr;
    Dimension* region = nullptr;
    QPointer<FrmDataRange> dialog;
};

// B1:D1 and A2:A3 together span A1:D3, which becomes the default and is written to the cube at
// once. A range already recorded, like B2:D3 further down, is selected as it is.
TEST_F(FrmDataRangeTest, ShowingSelectsTheRecordedReportRangeOrRecordsTheDefaultOne)
{
    openDialog();
    EXPECT_EQ(dialog->objectName(), "frmDataRange");
    EXPECT_EQ(dialog->windowTitle(), "Select Report Range...");
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(selection(), "$A$1:$D$3") << "the rectangle around the member ranges";
    EXPECT_EQ(state.theCube->reportRange("Report"), (DataRange{"Report", "$A$1:$D$3"}));
    EXPECT_EQ(dialog->lblRange->text(), "Selected Range : $A$1:$D$3") << "selecting it is a selection change";
    dialog->close();
    EXPECT_EQ(state.theCube->reportRange("Report"), (DataRange{"Report", "$A$1:$D$3"}))
        << "recorded even when the dialog is closed without a new selection";

    state.theCube->setReportRange({"Report", "$B$2:$D$3"});
    openDialog();
    EXPECT_EQ(selection(), "$B$2:$D$3");
    dialog->close();
}

TEST_F(FrmDataRangeTest, WithoutARangeToShowTheSelectionAndTheLabelStayAsTheyWere)
{
    // C2 lies away from any default, so an unwanted selection by the dialog would show.
    sheet->range("C2").select();
    // A recorded but empty range still counts as recorded: the default is not used in its place,
    // although the member ranges would give one.
    state.theCube->setReportRange({"Report", ""});
    openDialog();
    EXPECT_EQ(selection(), "$C$2");
    EXPECT_EQ(dialog->lblRange->text(), "");
    dialog->close();

    state.theCube->removeReportRange("Report");
    // With the member ranges gone as well there is nothing to build a default from, and nothing
    // may be recorded.
    periods->removeSheetRange("Report");
    region->removeSheetRange("Report");
    openDialog();
    EXPECT_EQ(selection(), "$C$2");
    EXPECT_EQ(dialog->lblRange->text(), "");
    EXPECT_FALSE(state.theCube->reportRange("Report"));
}

TEST_F(FrmDataRangeTest, TheLabelFollowsTheSelectionOnTheSheetItWasOpenedOver)
{
    openDialog();
    sheet->range("B2:C3,B5:D5").select();
    EXPECT_EQ(dialog->lblRange->text(), "Selected Range : $B$2:$C$3,$B$5:$D$5");

    Worksheet* notes = workbook->sheet("Notes");
    // A selection on another sheet must leave the label alone, although the hand-back below does
    // use it.
    notes->activate();
    notes->range("E7").select();
    EXPECT_EQ(dialog->lblRange->text(), "Selected Range : $B$2:$C$3,$B$5:$D$5");

    // OK hands back the spreadsheet's selection, whatever sheet it is on, once.
    control.onRestoreData = [&] { dialog->close(); }; // as the wizard does
    QTest::mouseClick(dialog->butOK, Qt::LeftButton);
    // The callback closes the dialog while it is still handing back, so a dialog that did not
    // remember having done so would make a second call.
    EXPECT_EQ(control.calls, QStringList{"restoreData $E$7"});
    EXPECT_TRUE(gone());
}

TEST_F(FrmDataRangeTest, TheCloseBoxHandsBackTheSelectionOnceAndRemembersThePlace)
{
    openDialog();
    sheet->range("B2:D3").select();
    dialog->move(120, 90);
    control.onRestoreData = [&] { dialog->close(); };
    // Here the close itself starts the hand-back, and the callback closes the dialog again from
    // within it.
    dialog->close();
    EXPECT_EQ(control.calls, QStringList{"restoreData $B$2:$D$3"});
    EXPECT_TRUE(gone());
    sheet->range("A1").select();
    EXPECT_EQ(control.calls.size(), 1) << "a closed dialog follows no selection";

    QVariant left;
    ASSERT_EQ(fReadValue(userRoot, windowsKey, "Window1Left", "D", -1, left), SettingsResult::ok);
    // The position is stored in twips, not pixels, so the 120 pixels are converted before
    // comparing.
    EXPECT_EQ(left.toInt(), 120 * twipsPerPixel);
}

TEST_F(FrmDataRangeTest, AnErrorWhileShowingClosesTheDialogWhichStillHandsBackTheSelection)
{
    sheet->range("C3").select();
    // Without a cube, showing runs into an error. The dialog must report it, close itself and
    // still call the control, which would otherwise never get its selection back.
    state.theCube.reset();
    openDialog();
    EXPECT_TRUE(gone());
    ASSERT_NE(context.crashDialog(), nullptr);
    // The error report names the form "frmGetDataRange", which differs from its object name
    // "frmDataRange".
    EXPECT_EQ(context.crashDialog()->details().errModName, "frmGetDataRange");
    EXPECT_EQ(control.calls, QStringList{"restoreData $C$3"});
    EXPECT_TRUE(state.errorReported);
    context.crashDialog()->close();
}

} // namespace
} // namespace quorlin
