/*
 * Runs compareReportWithCube over the fixture's report, checks the marked copy, the counts and the
 * shared state left behind, and passes results on to followUpValidation to see what the user gets.
 * The recorded progress also drives the awkward cases: its callbacks stop a run or close a
 * workbook from inside it. Closed workbooks linger until deferred deletions are carried out, so
 * the tests send those events before they check that a copy is gone.
 */
#include "build/ValidationSheet.h"

#include "ValidationFixture.h"
#include "build/ValidationComment.h"
#include "platform/sheet/Palette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

namespace quorlin {
namespace {

using Outcome = ValidationComment::Outcome;

class ValidationSheetTest : public ValidationFixture {
protected:
    // Passes the sheet by name only, so the report meant has to be in the active workbook when
    // this is called.
    ValidationResult run() { return compareReportWithCube(state, "Report", progress); }

    /// The marking of a cell of the copy: its fill and what its comment says, or the comment's own text.
    struct Marking {
        int colorIndex;
        std::optional<ValidationComment> comment;
        QString ownComment;
    };
    // Reads a cell of the copy, not of the report. At most one of the two comment fields is
    // filled, depending on whether the text parses.
    static Marking markingOf(const ValidationResult& result, const char* address)
    {
        const Range cell = result.validationSheet->range(address);
        const Comment* comment = cell.comment();
        Marking marking{cell.interiorColorIndex(), std::nullopt, {}};
        if (comment) {
            EXPECT_FALSE(comment->visible) << address;
            marking.comment = parseValidationComment(comment->text);
            // A text that parses was written by the run and must be 300 wide. Any other text was
            // copied along with the report, whose comments are 144 wide in the fixture, so its
            // width is not checked.
            if (marking.comment)
                EXPECT_EQ(comment->width, 300) << address;
            else
                marking.ownComment = comment->text;
        }
        return marking;
    }
};

// Follows the fixture's report through a full run. Six figures agree, C5 differs (8 against 9), E5
// has no cube value and B3 has no measure, which makes nine counted figures and a percentage of
// 100 * 6 / 9, about 66.7.
TEST_F(ValidationSheetTest, EveryFigureIsMarkedOnACopyAndCounted)
{
    const ValidationResult result = run();
    ASSERT_EQ(result.outcome, ValidationOutcome::Completed) << result.message.toStdString();

    ASSERT_TRUE(result.validationSheet);
    EXPECT_EQ(result.validationSheet->name(), "DataValidationSheet");
    EXPECT_EQ(result.validationWorkbook->sheets().size(), 1u);
    // The marks belong in a workbook of their own, which is what keeps the report's two comments
    // untouched.
    EXPECT_NE(result.validationWorkbook.data(), report->workbook());
    EXPECT_EQ(application.activeSheet(), report) << "the report is active again, the copy behind it";
    EXPECT_EQ(report->data().comments.size(), 2u) << "the report itself is not marked";

    struct Case {
        const char* cell;
        int colorIndex;
        std::optional<ValidationComment> comment;
        QString ownComment;
    };
    const auto marked = [](Outcome outcome, const char* text, std::optional<QString> formula = std::nullopt) {
        return std::optional(ValidationComment{outcome, text, formula});
    };
    // Equality is looser than comparing doubles: C4 shows 20.5 for a cube value of 20.46, and D4
    // holds 0.1 + 0.2 for 0.3. The comment gives the cube's value, not the sheet's. On B4 the
    // run's comment takes the place of the report's "checked", while D5, which is not compared,
    // keeps its own.
    const Case cases[] = {
        {"B4", 4, marked(Outcome::Equal, "10"), {}},
        {"C4", 4, marked(Outcome::Equal, "20.46"), {}},
        {"D4", 4, marked(Outcome::Equal, "0.3"), {}},
        {"E4", 4, marked(Outcome::Equal, "7"), {}},
        {"B5", 4, marked(Outcome::Equal, "4"), {}},
        {"C5", 45, marked(Outcome::Mismatch, "9"), {}},
        {"E5", 3, marked(Outcome::NoValue, ""), {}},
        {"B6", 4, marked(Outcome::Equal, "6", "[Sales] - [Costs]"), {}},
        // Not compared: a text, a figure without coordinates, and the labels, numbers or not.
        {"D5", colorIndexNone, std::nullopt, "why x?"},
        {"B3", colorIndexNone, std::nullopt, {}},
        {"B2", colorIndexNone, std::nullopt, {}},
        {"A4", colorIndexNone, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const Marking marking = markingOf(result, c.cell);
        EXPECT_EQ(marking.colorIndex, c.colorIndex);
        EXPECT_EQ(marking.comment, c.comment);
        EXPECT_EQ(marking.ownComment, c.ownComment);
    }

    // Every cell of the range counts as processed, blanks and labels included: 6 rows by 5 columns
    // of A1:E6.
    EXPECT_EQ(result.processed, 30);
    EXPECT_EQ(result.correct, 6);
    EXPECT_EQ(result.goodErrors, 1);
    EXPECT_EQ(result.badErrors, 2) << "E5 without a cube value, B3 without a measure";
    // B3 lowers the percentage although the copy shows no mark on it.
    EXPECT_NEAR(result.percentage, 100.0 * 6 / 9, 1e-9);
    EXPECT_EQ(progress.cells, 30);
    EXPECT_EQ(progress.lastProcessed, 30);
    EXPECT_EQ(progress.lastPercent, result.percentage);
    EXPECT_TRUE(progress.done);

    // The run has to give back what it took: both busy flags, screen updating and the cursor.
    EXPECT_FALSE(state.wizardBusy);
    EXPECT_FALSE(state.validationRunning);
    EXPECT_TRUE(application.screenUpdating());
    EXPECT_EQ(application.cursor(), Application::Cursor::Default);
    EXPECT_EQ(state.validationSheetName, "Report");
}

// Corrections are keyed by absolute address and win over the labels. B3 (3) is now compared with
// North's Costs of 2026, which is 9, and B4 (10) with North's Sales of 2026, which is 20.46.
TEST_F(ValidationSheetTest, ACorrectedCellIsComparedAtItsCorrection)
{
    // The map is optional and has to be created before the entries below can be stored through it.
    state.correctedCoords.emplace();
    (*state.correctedCoords)["$B$3"] = CellCoordinates({{"[Measures].[Costs]", "Measures", "Costs"},
                                                        {"[Periods].[2026]", "Periods", "2026"},
                                                        {"[Region].[North]", "Region", "North"}});
    (*state.correctedCoords)["$B$4"] = CellCoordinates({{"[Measures].[Sales]", "Measures", "Sales"},
                                                        {"[Periods].[2026]", "Periods", "2026"},
                                                        {"[Region].[North]", "Region", "North"}});
    const ValidationResult result = run();
    EXPECT_EQ(markingOf(result, "B3").comment, (ValidationComment{Outcome::Mismatch, "9", std::nullopt}));
    EXPECT_EQ(markingOf(result, "B4").comment, (ValidationComment{Outcome::Mismatch, "20.46", std::nullopt}))
        << "even where the labels give other coordinates";
    // C5 as before, plus B3 and B4. B3 thereby leaves the bad errors, where only E5 remains.
    EXPECT_EQ(result.goodErrors, 3);
    EXPECT_EQ(result.badErrors, 1);
}

TEST_F(ValidationSheetTest, AStoppedRunCountsTheCellsBeforeTheStopAndIsNeverClean)
{
    // Stored cells in reading order: B1 D1 B2 C2 D2 E2 of the first area, A4 B4 C4 of the second, then D4
    // where it stops.
    cube().setReportRange({"Report", "$A$1:$E$2,$A$4:$E$4"});
    // The callback counts stored cells, whereas processed counts all cells of the range. The tenth
    // stored cell is D4, behind ten cells of the first area and three of the second, hence 13 of
    // 15.
    progress.beforeCell = [](int cell) { return cell == 10; };
    ValidationResult result = run();
    EXPECT_EQ(result.outcome, ValidationOutcome::Stopped);
    // B4 and C4; the labels passed on the way are not counted as correct.
    EXPECT_EQ(result.correct, 2);
    EXPECT_EQ(result.errors(), 0);
    EXPECT_EQ(result.processed, 13) << "up to C4, the 13th cell of the range";
    EXPECT_EQ(progress.cells, 15);
    EXPECT_EQ(markingOf(result, "D4").colorIndex, colorIndexNone);
    EXPECT_TRUE(progress.done);
    // Zero errors are not enough to be clean: the run must also have completed.
    EXPECT_FALSE(result.isClean());

    EXPECT_EQ(followUpValidation(prompts, result, true, false), ValidationDisplay::ResultDialog);
    EXPECT_TRUE(prompts.messages.empty()) << "no question whether to see a clean result";
    EXPECT_EQ(application.activeSheet(), result.validationSheet.data());
}

// Each case breaks one precondition of a run, checks that the failure is reported once and that
// the state is released, and then repairs the damage for the next case.
TEST_F(ValidationSheetTest, ARunThatCannotCompareFailsAndSaysWhy)
{
    struct Case {
        const char* why;
        std::function<void()> spoil;
        QString says;
    };
    const Case cases[] = {
        {"no cube file", [&] { QFile::remove(cubeFile()); }, "could not be opened"},
        {"no report range", [&] { cube().removeReportRange("Report"); }, "has no report range"},
        {"a report range that is no range",
         [&] {
             cube().setReportRange({"Report", "$A$1:"});
         },
         "is no range"},
        {"a dimension without labels",
         [&] {
             cube().dimensionByName("Region")->setSheetRange({"Report", ""});
         },
         "labels of every dimension"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.spoil();
        ValidationResult result = run();
        EXPECT_EQ(result.outcome, ValidationOutcome::Failed);
        EXPECT_TRUE(result.message.contains(c.says)) << result.message.toStdString();
        EXPECT_FALSE(result.isClean());
        EXPECT_FALSE(state.wizardBusy);
        EXPECT_FALSE(state.validationRunning);
        EXPECT_TRUE(application.screenUpdating());

        // After a failure the user gets the run's own message as an error and no result dialog,
        // and the report is the active sheet again.
        EXPECT_EQ(followUpValidation(prompts, result, true, false), ValidationDisplay::Nothing);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, Message::Kind::Error);
        EXPECT_EQ(prompts.messages[0].text, result.message);
        prompts.messages.clear();
        EXPECT_EQ(application.activeSheet(), report);
        // Closing only schedules the deletion of the workbook. Without this call the pointer in
        // the result would still be set at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(result.validationWorkbook) << "the copy is closed";
        // Puts back the cube file that the first case removes. The fact table stays empty from
        // here on, which does no harm because no case gets as far as comparing figures.
        build({});
        cube().setReportRange({"Report", "$A$1:$E$6"});
        cube().dimensionByName("Region")->setSheetRange({"Report", "$B$1:$D$1"});
    }
}

// The run hands control to outside code when it connects, shows progress or asks whether to stop,
// and a workbook it relies on can be closed there. It must notice this and fail with a message
// instead of using the closed workbook.
TEST_F(ValidationSheetTest, ClosingTheReportOrItsCopyWhileItRunsFailsTheRun)
{
    // A closed workbook lingers until control returns to the event loop, which a run never does.
    struct Case {
        const char* when;
        bool closeCopy;
        int atCell;
    };
    const Case cases[] = {
        {"the report, while the cube is opened", false, 0},
        {"the report, midway", false, 5},
        {"the copy, midway", true, 5},
        {"the copy, once the last cell is done", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Each case closes a workbook: the report of the next is a copy of the last.
        report = report->copyToNewWorkbook();
        // Kept as a pointer because reports of earlier cases may still be open, and their sheets
        // have the same name.
        Workbook* reportBook = report->workbook();
        const auto closeNow = [&] {
            for (const auto& workbook : application.workbooks()) {
                // The copy is known by the name of its first sheet, the report by its pointer.
                const bool isCopy = workbook->sheets().front()->name() == validationSheetName;
                if (isCopy == c.closeCopy && (isCopy || workbook.get() == reportBook)) {
                    workbook->close();
                    // Leaves the loop right after closing, so the list is not walked further once
                    // a workbook in it has been closed.
                    return;
                }
            }
        };
        // Assigning a fresh object clears the counters and the callbacks alike, so it has to come
        // before the callbacks are set.
        progress = RecordedProgress();
        progress.beforeCell = [&](int cell) {
            // Cells are numbered from 1, so the markers 0 and -1 never match here and are left to
            // eventsRun.
            if (cell == c.atCell)
                closeNow();
            return false;
        };
        progress.eventsRun = [&] {
            // The cell count is -1 until started() sets it, which tells the connecting call from
            // later ones.
            const bool connecting = progress.cells < 0;
            const bool allDone = progress.lastProcessed == progress.cells;
            if ((c.atCell == 0 && connecting) || (c.atCell == -1 && allDone))
                closeNow();
        };
        ValidationResult result = run();
        EXPECT_EQ(result.outcome, ValidationOutcome::Failed);
        EXPECT_EQ(result.message, "The report or its copy was closed while the data was checked.");
        ASSERT_TRUE(application.activeWorkbook());
        EXPECT_TRUE(application.activeWorkbook()->isOpen()) << "a closed workbook is never made active again";
        EXPECT_FALSE(state.wizardBusy);

        EXPECT_EQ(followUpValidation(prompts, result, true, false), ValidationDisplay::Nothing);
        EXPECT_EQ(prompts.takeTexts(), QStringList{result.message});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(result.validationWorkbook) << "the copy is closed";
        if (!c.closeCopy) {
            EXPECT_FALSE(result.reportWorkbook);
            // The old report sheet went with its workbook. The first workbook left supplies the
            // sheet that the next case copies.
            report = application.workbooks().front()->sheet("Report");
        }
        report->activate();
    }
}

// Without rows 3, 5 and 6 only B4 to E4 are compared, and all four agree, so the result is clean
// and the user is asked first.
TEST_F(ValidationSheetTest, ACleanResultIsShownOnlyWhenTheUserAsksForIt)
{
    cube().setReportRange({"Report", "$A$1:$E$2,$A$4:$E$4"});
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // The round answered with Yes leaves the copy active, and the next run needs the report in
        // the active workbook.
        report->activate();
        ValidationResult result = run();
        ASSERT_TRUE(result.isClean());
        prompts.answer = [&](const Message&) { return yes; };
        EXPECT_EQ(followUpValidation(prompts, result, false, false),
                  yes ? ValidationDisplay::ResultDialog : ValidationDisplay::Nothing);
        EXPECT_EQ(
            prompts.takeTexts(),
            QStringList{"The calculation validation process showed no errors.  Would you like to see the "
                        "calculation validation results anyway?"});
        EXPECT_EQ(application.activeSheet(), yes ? result.validationSheet.data() : report);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Yes keeps the copy open for viewing, No closes it.
        EXPECT_EQ(bool(result.validationWorkbook), yes);
    }

    // Asked for by a result dialog, the copy is brought forward and nothing more.
    cube().setReportRange({"Report", "$A$1:$E$6"});
    // The full range brings back the errors in B3, C5 and E5, so this result is one to show
    // without a question.
    ValidationResult result = run();
    ASSERT_GT(result.errors(), 0);
    EXPECT_EQ(followUpValidation(prompts, result, true, true), ValidationDisplay::Nothing);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(application.activeSheet(), result.validationSheet.data());
}

TEST_F(ValidationSheetTest, ALargeReportIsCountedInFull)
{
    // 200 by 200 figures under one label each: every one of them is Sales of North in 2025.
    WorkbookData book;
    book.sheets.push_back(sheetNamed("Report"));
    SheetCells cells(book, book.sheets.back());
    // The labels stand once, in the first column or row only. The figures to the right and below
    // have to take the nearest label before them, even beyond the label ranges the fixture
    // recorded.
    cells.text("B1", "North").number("B2", 2025).text("A4", "Sales");
    // This reference and the cell writer point into the book, so both are finished with before the
    // book is moved into the application.
    std::vector<Cell>& stored = book.sheets.back().cells;
    for (int row = 4; row < 204; ++row)
        for (int column = 2; column < 202; ++column)
            stored.push_back(numberAt(row, column, 10));
    application.add(std::move(book))->sheet("Report")->activate();
    // Column GS is number 201 and the last row is 203, so the range ends exactly at the last
    // figure: 200 * 200 of them within 203 * 201 = 40,803 cells.
    cube().setReportRange({"Report", "$A$1:$GS$203"});

    const ValidationResult result = run();
    EXPECT_EQ(result.outcome, ValidationOutcome::Completed) << result.message.toStdString();
    EXPECT_EQ(result.processed, 203 * 201);
    EXPECT_EQ(result.correct, 40'000);
    EXPECT_EQ(result.errors(), 0);
}

} // namespace
} // namespace quorlin
