/*
 * Drives the sheet picker with mouse clicks and spreadsheet selections and checks what lands in
 * the captured dimension, which callbacks reach the host control and whether the picker survives.
 * Workbook, cube and control are shared by the fixture; openPicker() hands them to a new picker,
 * and the other helpers read or click that picker's list or tell whether it still exists. Opening
 * another picker overwrites the pointer to the first, so checks on the first have to come before.
 * The final test needs no dialog and calls capturedDimension() and isMemberSelection() directly.
 */
#include "dialogs/FrmWorksheets.h"

#include "DialogFixture.h"
#include "dialogs/WorksheetChoice.h"
#include "foundation/FrmErrorHand.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace quorlin {
namespace {

/// North, a hidden South, East, a chart and West; East is active.
WorkbookData regions()
{
    WorkbookData data;
    auto add = [&](const QString& name, SheetKind kind = SheetKind::Worksheet,
                   SheetVisibility visibility = SheetVisibility::Visible) {
        SheetData sheet;
        sheet.name = name;
        sheet.kind = kind;
        sheet.visibility = visibility;
        data.sheets.push_back(sheet);
    };
    add("North");
    add("South", SheetKind::Worksheet, SheetVisibility::Hidden);
    add("East");
    add("Chart1", SheetKind::Chart);
    add("West");
    // The index counts from zero and includes the hidden sheet: North 0, South 1, East 2.
    data.activeSheet = 2;
    return data;
}

class FrmWorksheetsTest : public DialogFixture {
protected:
    FrmWorksheetsTest()
    {
        workbook = application.add(regions());
        state.theCube = std::make_unique<Cube>("Regional PL");
        state.theCube->addDimension(std::make_unique<Dimension>("Measures", DimensionType::Measures));
        state.theCube->addDimension(std::make_unique<Dimension>("Periods", DimensionType::Time));
        // The cube owns the dimension; the plain pointer kept here is valid only as long as
        // state.theCube is not replaced.
        region = state.theCube->addDimension(std::make_unique<Dimension>("Region"));
        product = state.theCube->addDimension(std::make_unique<Dimension>("Product"));
    }

    /// A picker for the region dimension, shown as the capture button shows it.
    FrmWorksheets* openPicker(int selectedDim = 3)
    {
        // Held only through a QPointer, which turns null when the dialog is destroyed. That is how
        // gone() can tell a picker that was merely hidden from one that was deleted.
        picker = new FrmWorksheets(state, prompts);
        picker->theControl = &control;
        picker->aDim = region;
        picker->selectedDim = selectedDim;
        picker->setXlApp(&application);
        picker->showModeless();
        return picker;
    }

    // Gives the rows from top to bottom and marks selected ones with an asterisk, so one
    // comparison covers content, order and selection: "North", "East*".
    QStringList listed() const
    {
        QStringList entries;
        for (int row = 0; row < picker->lstSheets->count(); ++row) {
            const QListWidgetItem* item = picker->lstSheets->item(row);
            entries << item->text() + (item->isSelected() ? "*" : "");
        }
        return entries;
    }

    // A click toggles one row and leaves the other rows as they are. With East selected, clicking
    // West and then North leaves all three selected.
    void clickSheet(const QString& name)
    {
        const QListWidgetItem* item = picker->lstSheets->findItems(name, Qt::MatchExactly).value(0);
        // The ASSERT leaves only this helper; the calling test carries on after a name that is not
        // listed.
        ASSERT_NE(item, nullptr) << name.toStdString();
        // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport
        // and not to the list widget.
        QTest::mouseClick(picker->lstSheets->viewport(), Qt::LeftButton, {},
                          picker->lstSheets->visualItemRect(item).center());
    }

    /// Whether the picker has closed and gone.
    bool gone()
    {
        deleteLater();
        return picker.isNull();
    }

    Workbook* workbook = nullptr;
    Dimension* region = nullptr;
    Dimension* product = nullptr;
    QPointer<FrmWorksheets> picker;
};

TEST_F(FrmWorksheetsTest, ListsTheShownSheetsWithTheChosenOnesAndTheActiveOneSelected)
{
    region->setSheets({"West", "east"});
    openPicker();
    EXPECT_EQ(picker->objectName(), "frmWorksheets");
    EXPECT_EQ(picker->windowTitle(), "Select Members ...");
    EXPECT_TRUE(picker->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(listed(), QStringList({"North", "East*", "Chart1", "West*"}))
        << "hidden South is left out; names compare exactly, East is selected as the active sheet";
    EXPECT_FALSE(picker->chkSheetName->isChecked());
    EXPECT_TRUE(picker->chkSheetName->isEnabled());

    // Shown anew it is not refilled.
    picker->hide();
    // Were the list filled at each showing, the newly active North would now carry the asterisk.
    workbook->sheet("North")->activate();
    picker->showModeless();
    EXPECT_EQ(listed(), QStringList({"North", "East*", "Chart1", "West*"}));
}

TEST_F(FrmWorksheetsTest, TheCheckBoxShowsTheDimensionsFlagAndIsDisabledWhileAnotherUsesSheetNames)
{
    product->setUseSheetNames(true);
    openPicker();
    EXPECT_FALSE(picker->chkSheetName->isChecked());
    EXPECT_FALSE(picker->chkSheetName->isEnabled());
    EXPECT_TRUE(product->useSheetNames()) << "filling the check box writes nothing";
    // Closed first, because the next openPicker() overwrites the only pointer to this picker.
    picker->close();

    // Product's flag is still set at this point. The dimension's own flag takes precedence, so the
    // box is ticked and stays enabled.
    region->setUseSheetNames(true);
    openPicker();
    EXPECT_TRUE(picker->chkSheetName->isChecked());
    EXPECT_TRUE(picker->chkSheetName->isEnabled());
}

TEST_F(FrmWorksheetsTest, OkStoresTheSelectedSheetsActivatesTheFirstAndCallsBackOnce)
{
    openPicker();
    // West is clicked before North, so a list kept in click order would end in North and fail the
    // check below.
    clickSheet("West");
    clickSheet("North");
    QTest::mouseClick(picker->butWSOk, Qt::LeftButton);

    EXPECT_EQ(region->sheets(), QStringList({"North", "East", "West"})) << "top to bottom";
    EXPECT_EQ(application.activeSheet()->name(), "North");
    EXPECT_EQ(control.calls, QStringList{"restoreDimension"});
    EXPECT_FALSE(gone()) << "the range dialog closes it later";

    // The measures and the time dimension are captured likewise.
    for (int selectedDim : {1, 2}) {
        // The OK above left North active, so a new picker starts with North selected. Region,
        // still passed as aDim, has three stored sheets by now; getting North alone shows that
        // Measures and Periods are used in its place.
        picker->close();
        openPicker(selectedDim);
        QTest::mouseClick(picker->butWSOk, Qt::LeftButton);
        Dimension* captured =
            selectedDim == 1 ? state.theCube->measuresDimension() : state.theCube->timeDimension();
        EXPECT_EQ(captured->sheets(), QStringList{"North"}) << selectedDim;
    }
}

TEST_F(FrmWorksheetsTest, SheetNamesAsMembersSelectTheFirstSheetWhenNoneIsAndCloseThePickerOnOk)
{
    openPicker();
    QTest::mouseClick(picker->butUnselectAll, Qt::LeftButton);
    // The tick writes the flag to the dimension at once, without waiting for OK.
    picker->chkSheetName->click();
    EXPECT_EQ(listed(), QStringList({"North*", "East", "Chart1", "West"}));
    EXPECT_TRUE(region->useSheetNames());
    QTest::mouseClick(picker->butSelectAll, Qt::LeftButton);
    QTest::mouseClick(picker->butWSOk, Qt::LeftButton);

    EXPECT_EQ(region->sheets(), QStringList({"North", "East", "Chart1", "West"}));
    EXPECT_EQ(control.calls, QStringList{"restoreDimension"});
    // With the box unticked, OK leaves the picker alive for the range dialog; here it is destroyed
    // straight away.
    EXPECT_TRUE(gone());
}

TEST_F(FrmWorksheetsTest, CancelCallsRestoreFormAndKeepsTheTickedFlagWhileTheCloseBoxCallsNothing)
{
    openPicker();
    picker->chkSheetName->click();
    QTest::mouseClick(picker->butWSCancel, Qt::LeftButton);
    EXPECT_EQ(control.calls, QStringList{"restoreForm"});
    EXPECT_TRUE(region->useSheetNames()) << "nothing undoes the tick";
    EXPECT_TRUE(region->sheets().isEmpty());
    EXPECT_TRUE(gone());

    control.calls.clear();
    openPicker();
    picker->close();
    EXPECT_TRUE(gone());
    // The picker no longer exists, so nothing may react to this selection. A handler left
    // connected would record B2:B9 for East or call the control.
    workbook->sheet("East")->range("B2:B9").select();
    EXPECT_TRUE(control.calls.isEmpty()) << "the close box leaves the host minimised";
    EXPECT_FALSE(region->sheetRangeFor("East"));
}

TEST_F(FrmWorksheetsTest, OkRefusesWithoutASelectionOrWhenTheFirstSheetIsGone)
{
    openPicker();
    QTest::mouseClick(picker->butUnselectAll, Qt::LeftButton);
    QTest::mouseClick(picker->butWSOk, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Please select a sheet worksheet to select members from"});

    // The list keeps the names it was filled with, so this row still reads North after the sheet
    // is renamed to Nord, and OK looks for a sheet that is gone.
    clickSheet("North");
    workbook->sheet("North")->setName("Nord");
    QTest::mouseClick(picker->butWSOk, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(),
              QStringList({"North could not be found.  Please press cancel and try again",
                           "North cannot be found.  Please open the correct workbook and try again"}));
    // A refusal comes before anything is stored or handed back, so the same picker can be used for
    // another try.
    EXPECT_TRUE(region->sheets().isEmpty());
    EXPECT_TRUE(control.calls.isEmpty());
    EXPECT_TRUE(picker->isVisible());

    // A hidden sheet of that name is found.
    workbook->sheet("South")->setName("North");
    // North is still selected from the refused attempt, so OK needs no further click.
    QTest::mouseClick(picker->butWSOk, Qt::LeftButton);
    EXPECT_TRUE(prompts.takeTexts().isEmpty());
    EXPECT_EQ(region->sheets(), QStringList{"North"});
}

TEST_F(FrmWorksheetsTest, ASelectionRecordsTheMemberRangeAndRunsOkOnlyWhileThePickerShows)
{
    openPicker();
    // The hook runs inside the callback, so the picker is already hidden when select() returns to
    // the test.
    control.onRestoreDimension = [&] { picker->hide(); }; // as the wizard does

    workbook->sheet("East")->range("B2:D4").select();
    EXPECT_EQ(prompts.takeTexts(),
              QStringList{
                  "Only selections with either a single row, or a single column are supported at this time"});
    EXPECT_FALSE(region->sheetRangeFor("East"));
    EXPECT_TRUE(control.calls.isEmpty());

    // One row of four cells is accepted. Without a click on OK, the selection records the range
    // with absolute references, B2:E2 becoming $B$2:$E$2, and then stores the selected sheet and
    // calls back.
    workbook->sheet("East")->range("B2:E2").select();
    EXPECT_EQ(region->sheetRangeFor("East"), (DataRange{"East", "$B$2:$E$2"}));
    EXPECT_EQ(region->sheets(), QStringList{"East"});
    EXPECT_EQ(control.calls, QStringList{"restoreDimension"});
    // The next step depends on a hidden picker, so the test stops here if it still shows.
    ASSERT_FALSE(picker->isVisible());

    // A range dialog is open now; clicks in the spreadsheet are its business.
    workbook->sheet("East")->range("C7").select();
    EXPECT_EQ(region->sheetRangeFor("East"), (DataRange{"East", "$B$2:$E$2"}));
    EXPECT_EQ(control.calls, QStringList{"restoreDimension"});

    // Shown again, the picker takes selections again; a single cell is a row.
    picker->showModeless();
    workbook->sheet("West")->range("A5").select();
    EXPECT_EQ(region->sheetRangeFor("West"), (DataRange{"West", "$A$5"}));
    EXPECT_EQ(control.calls, QStringList({"restoreDimension", "restoreDimension"}));
}

TEST_F(FrmWorksheetsTest, AnUnexpectedErrorClosesThePickerAndItsNextActivationOnlyClearsTheFlag)
{
    openPicker();
    // With selectedDim 3 the dimension comes from aDim, so a null here leaves OK nothing to write
    // to and brings on the unexpected error.
    picker->aDim = nullptr;
    QTest::mouseClick(picker->butWSOk, Qt::LeftButton);
    EXPECT_TRUE(gone());
    EXPECT_TRUE(state.errorReported);
    ASSERT_NE(context.crashDialog(), nullptr);
    // The report carries this module name and not the object name frmWorksheets.
    EXPECT_EQ(context.crashDialog()->details().errModName, "frmGetExcelSheets");
    EXPECT_TRUE(control.calls.isEmpty());

    openPicker();
    EXPECT_FALSE(state.errorReported);
    context.crashDialog()->close();
}

TEST(WorksheetChoice, CapturedDimensionAndMemberSelections)
{
    Cube cube;
    Dimension* measures = cube.addDimension(std::make_unique<Dimension>("Measures", DimensionType::Measures));
    Dimension* time = cube.addDimension(std::make_unique<Dimension>("Periods", DimensionType::Time));
    // Never added to the cube, so getting it back for number 3 shows that the pointer passed in is
    // returned and not one looked up in the cube.
    Dimension region("Region");
    EXPECT_EQ(capturedDimension(&cube, 1, &region), measures);
    EXPECT_EQ(capturedDimension(&cube, 2, &region), time);
    EXPECT_EQ(capturedDimension(&cube, 3, &region), &region);
    EXPECT_EQ(capturedDimension(&cube, 4, &region), nullptr);
    EXPECT_EQ(capturedDimension(nullptr, 1, &region), nullptr);

    Application application;
    Worksheet* sheet = application.add(regions())->sheet("East");
    EXPECT_TRUE(isMemberSelection(sheet->range("B2:K2")));
    // Areas are judged together: these two both lie in column B and pass, while B2 and C3 further
    // down are single cells that share neither a row nor a column and fail.
    EXPECT_TRUE(isMemberSelection(sheet->range("B2:B9,B12:B20")));
    EXPECT_TRUE(isMemberSelection(sheet->range("C3")));
    EXPECT_FALSE(isMemberSelection(sheet->range("B2:C3")));
    EXPECT_FALSE(isMemberSelection(sheet->range("B2,C3")));
    EXPECT_FALSE(isMemberSelection(Range()));
}

} // namespace
} // namespace quorlin
