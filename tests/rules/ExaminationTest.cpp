/*
 * Runs the whole examination on small workbooks: formulas in report sheets are found as rules,
 * combined, ordered and added to the cube as calculated cells. The tests fill sheets through the
 * fixture, open the workbook and then examine chosen sheets. They judge the outcome by the cube's
 * calculations, the returned rule collections, the recorded progress lines and, in debug mode, the
 * files written for the steps. Sheets and label ranges must be in place before open() and the
 * examination, since the rules take their coordinates from the labels.
 */
#include "RuleFixture.h"
#include "foundation/ErrorContext.h"
#include "platform/system/Error.h"
#include "rules/DiagnosticFile.h"
#include "support/CalculationFixture.h"
#include "support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>

namespace quorlin {
namespace {

class Examination : public RuleFixture {};

// Gives an empty list when the file cannot be opened. The last line end is cut off before
// splitting, since it would otherwise add an empty item; empty lines in between are kept and
// count.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLocal8Bit(file.readAll());
    EXPECT_TRUE(text.endsWith("\r\n"));
    text.chop(2);
    return text.split("\r\n");
}

TEST_F(Examination, IsRefusedWithoutAWorkbookOrWhenTheActiveSheetLacksLabels)
{
    // The workbook is not open yet at this point, which is what the first refusal is about.
    EXPECT_EQ(examinationRefusal(state), kNoWorkbookOpen);
    // Periods loses its labels on both sheets, so the outcome does not depend on which of them is
    // active after opening.
    cube().dimensionByName("Periods")->removeSheetRange("North");
    cube().dimensionByName("Periods")->removeSheetRange("South");
    reportSheet("North").finish();
    open();
    EXPECT_EQ(examinationRefusal(state), kDimensionsMissing);
}

TEST_F(Examination, ReplacesEveryCalculationAndLeavesTheActiveSheetActive)
{
    reportSheet("North").number("B2", 1).number("C2", 2).formula("D2", "B2+C2", 3).finish();
    reportSheet("South").number("B2", 1).finish();
    open();
    // South is made active although North is examined first, so the later check shows that the
    // examination returns to the user's sheet.
    application.activeWorkbook()->sheet("South")->activate();
    // This calculation comes from no formula in the workbook and must be gone after the
    // examination.
    addCalculation(cube(), "By hand", "1", {"[Measures].[Rate]"}, 1);

    EXPECT_TRUE(examine({"North", "South"}).ruleEnabledFlags == std::vector<bool>{false});
    // D2 lies in the row of Sales and the column of Year. The formula side names just what differs
    // from the target, so B2+C2 becomes (Q1)+(Q2).
    EXPECT_EQ(descriptions(), (QStringList{"Sales,Year,North = (Q1)+(Q2)"}));
    EXPECT_EQ(application.activeSheet()->name(), "South");
    // The rule count in these lines is a running total: South has no formula, yet its line still
    // says 1, the rule found on North.
    EXPECT_EQ(tree.lines,
              (QStringList{"Examining for calculation rules", "North - Finding Rules - 100%  (1 rules)",
                           "South - Finding Rules - 100%  (1 rules)", "Optimizing Rules (Pass 1/3) - 100%",
                           "Optimizing Rules (Pass 2/3) - 100%", "Optimizing Rules (Pass 3/3) - 100%",
                           "Ordering Rules - 100%", "Adding Rules to Cube - 100%",
                           "1 rules found and combined into 1"}));

    // Examining a sheet without formulas still clears the cube, so the rule from the previous run
    // disappears too.
    EXPECT_TRUE(examine({"South"}).orderedRules.empty());
    EXPECT_EQ(cube().calculatedCellCount(), 0);
    EXPECT_EQ(tree.lines.last(), "No rules found");
}

TEST_F(Examination, TurnsToEachChosenSheetAndKeepsTheRulesOfASheetWhoseFindingFails)
{
    // North's finding fails once its rule is in; that rule still counts as found.
    struct Progress : RecordedTree {
        Application& application;
        QStringList turns;
        bool failed = false;
        explicit Progress(Application& app) : application(app) {}
        void examiningSheet(int chosenIndex) override
        {
            // Records the active sheet at the moment of the call, which proves that the sheet was
            // activated before its turn was announced.
            turns << QString("%1 %2").arg(chosenIndex).arg(application.activeSheet()->name());
        }
        void setLineText(int line, const QString& text) override
        {
            // Throws a single time, before the line is recorded. The flag lets later progress
            // texts through, so the remaining steps can finish and be checked.
            if (!failed && text.startsWith("North - Finding Rules - 100%")) {
                failed = true;
                throw Error("test", "North cannot be shown.");
            }
            RecordedTree::setLineText(line, text);
        }
    } progress{application};
    ScriptedPrompts prompts;
    ErrorContext errors{state, prompts};
    reportSheet("North").number("B2", 1).number("C2", 2).formula("D2", "B2+C2", 3).finish();
    reportSheet("South").number("B2", 1).finish();
    open();

    RuleCollections rules;
    // South is chosen first, so it has index 0. The index follows the order of the choice, not the
    // order in which the sheets were added. The call still returns true although an error was
    // reported on the way.
    EXPECT_TRUE(examineReport(state, {"South", "North"}, progress, rules));
    EXPECT_TRUE(state.errorReported);
    EXPECT_EQ(progress.turns, (QStringList{"0 South", "1 North"}));
    EXPECT_EQ(descriptions(), (QStringList{"Sales,Year,North = (Q1)+(Q2)"}));
    EXPECT_EQ(progress.lines.last(), "1 rules found and combined into 1");
}

TEST_F(Examination, ReadsTheDefaultReportRangeOfAnotherChosenSheetOnThatSheet)
{
    // South's labels lie elsewhere and it has no recorded report range; North, examined first, reads it.
    cube().removeReportRange("South");
    cube().dimensionByName("Measures")->setSheetRange({"South", "$F$2:$F$6"});
    cube().dimensionByName("Periods")->setSheetRange({"South", "$G$1:$I$1"});
    // The formula on North refers to South's G2, so South's coordinates are needed while North is
    // being examined, before South has its own turn.
    reportSheet("North").number("B2", 1).formula("D2", "B2+South!G2", 3).finish();
    SheetBuilder south(book, "South");
    south.text("G1", "Q1").text("H1", "Q2").text("I1", "Year");
    south.text("F2", "Sales").text("F3", "Costs").text("F4", "Margin").text("F5", "Rate").text("F6", "Total");
    south.number("G2", 2).finish();
    open();

    examine({"North", "South"});
    ASSERT_TRUE(cube().reportRange("South"));
    // The range spans the labels in F2:F6 and G1:I1, including the corner F1. Taking the labels
    // from North instead would give a different area.
    EXPECT_EQ(cube().reportRange("South")->address, "$F$1:$I$6");
    EXPECT_EQ(application.activeSheet()->name(), "North");
    // The region differs between the two operands, so both carry it, even the one that lies on the
    // target's own sheet.
    EXPECT_EQ(descriptions(), (QStringList{"Sales,Year,North = (Q1,North)+(Q1,South)"}));
}

TEST_F(Examination, WritesEachStepsRulesWhenTheDebugSwitchIsOn)
{
    QTemporaryDir folder;
    // The diagnostic files are located from this path, so the temporary folder has to exist until
    // they have been read.
    state.selectedApp = folder.filePath("host.qcw");
    state.debugMode = true;
    reportSheet("North")
        .number("B2", 1)
        .number("C2", 2)
        .formula("B4", "B2*2", 2)
        .formula("C4", "C2*2", 4)
        .finish();
    reportSheet("South").number("B2", 1).formula("B4", "B2*2", 2).finish();
    open();
    examine({"North", "South"});

    const auto file = [&](const char* name) {
        return linesOf(DiagnosticFile::pathOf(state.selectedApp, name));
    };
    const QString north = "Margin,Q2,North = ([Measures].[Sales],[Periods].[Q2],[Region].[North])*2";
    const QString south = "Margin,Q1,South = ([Measures].[Sales],[Periods].[Q1],[Region].[South])*2";
    // North was examined first and has rules as well, but this file holds just the rule of the
    // last sheet.
    EXPECT_EQ(file("step1.txt"), (QStringList{south}));
    // One line for each formula in the workbook: two from North and one from South.
    EXPECT_EQ(file("step2.txt").size(), 3);
    // Each block has five lines, the last one empty, so ten lines are two blocks. In both of them
    // the rule goes into itself, as the first of its kind.
    EXPECT_EQ(file("step3.txt").mid(0, 10),
              (QStringList{"Combining", south, "Into", south, "", "Combining", north, "Into", north, ""}));
    EXPECT_EQ(file("step4.txt").first(),
              "Margin,Q1,South = ([Measures].[Sales],[Periods].[Q1],[Region].[South])*2");
    const QStringList order = file("orderRules.txt");
    // Three lines for a rule, as the next check shows for the first, make nine for the three
    // rules.
    ASSERT_EQ(order.size(), 9);
    EXPECT_EQ(order.mid(0, 3), (QStringList{"Examining " + south, "          1\\3", "          Depth = 0"}));
}

TEST_F(Examination, GroupsTensOfThousandsOfFormulaCellsIntoTheirRules)
{
    // 160 measures down, 160 periods across. Each formula reads the cell above: alone on even rows, which
    // gives a rule per cell, and twice on odd rows, which gives one rule per row over all periods. How
    // long it takes is the benchmark's to show.
    state.theCube = std::make_unique<Cube>("Large");
    Dimension& measures = addDimension(cube(), "Measures", DimensionType::Measures, "Measures", "Measures");
    Dimension& periods = addDimension(cube(), "Periods", DimensionType::Time, "Periods", "Periods");
    const int size = 160;
    SheetData sheet;
    sheet.name = "North";
    WorkbookData& data = book;
    const auto label = [&](int row, int column, const QString& text) {
        data.strings.push_back(text);
        Cell cell;
        cell.row = std::uint32_t(row);
        cell.column = std::uint16_t(column);
        cell.type = CellType::Text;
        // Text cells refer to their string by an index from zero, so the label just added is at
        // size minus one.
        cell.string = std::uint32_t(data.strings.size() - 1);
        sheet.cells.push_back(cell);
    };
    for (int column = 2; column <= size + 1; ++column)
        addTop(periods, QString("P%1").arg(column));
    for (int row = 1; row <= size + 1; ++row) {
        if (row == 1) {
            for (int column = 2; column <= size + 1; ++column)
                label(1, column, QString("P%1").arg(column));
            continue;
        }
        label(row, 1, QString("M%1").arg(row));
        addTop(measures, QString("M%1").arg(row));
        for (int column = 2; column <= size + 1; ++column) {
            Cell cell;
            cell.row = std::uint32_t(row);
            cell.column = std::uint16_t(column);
            cell.type = CellType::Number;
            cell.number = row;
            // Row 2 holds plain numbers, as the row above it contains labels and there is nothing
            // to calculate from.
            if (row > 2) {
                const QString above = columnName(column) + QString::number(row - 1);
                // Column B shows both forms: B4 is B3+1 and B3 is B2*2-B2.
                sheet.formulas.push_back(row % 2 == 0 ? above + "+1" : above + "*2-" + above);
                // Unlike strings, formulas are numbered from one: the size is taken after the
                // push, without subtracting.
                cell.formula = std::uint32_t(sheet.formulas.size());
            }
            sheet.cells.push_back(cell);
        }
    }
    measures.setSheetRange({"North", "$A$2:$A$" + QString::number(size + 1)});
    periods.setSheetRange({"North", "$B$1:$" + columnName(size + 1) + "$1"});
    cube().setReportRange({"North", "$A$1:$" + columnName(size + 1) + "$" + QString::number(size + 1)});
    data.sheets.push_back(std::move(sheet));
    open();

    const RuleCollections rules = examine({"North"});
    // Rows 3 to 161 have formulas, which is 159 rows of 160 cells, or 25440 rules.
    EXPECT_EQ(rules.foundRules.size(), std::size_t((size - 1) * size));
    // Even rows from 4 to 160 make 79, and odd rows from 3 to 161 make 80. The combined count is
    // therefore 79 * 160 + 80 = 12720.
    const std::size_t evenRows = std::size_t(size - 1) / 2;
    const std::size_t oddRows = std::size_t(size) / 2;
    EXPECT_EQ(rules.combinedRules.size(), evenRows * std::size_t(size) + oddRows);
    // Equal counts mean that no ordered rule was lost on its way into the cube, for instance
    // through a name that two rules share.
    EXPECT_EQ(cube().calculatedCellCount(), int(rules.orderedRules.size()));
}

} // namespace
} // namespace quorlin
