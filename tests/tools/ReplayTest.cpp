/*
 * Plays cases by running the replay program as a process of its own, then judges it by its exit
 * code, its JSON output and its error text. The example cases are checked against known counts,
 * and their cube figures against the workbook they came from. The other tests write a case into a
 * temporary folder: two with a small workbook built here for one special situation, one with cases
 * that must fail. Each test reaches the program through replay().
 */
#include "build/FigureAgreement.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/CellAddress.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "support/Examples.h"
#include "support/XlsxFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// One run of the replay program.
struct ReplayRun {
    // Neither 0 nor 1, the codes the tests expect, so a run that crashed cannot pass for a
    // finished one.
    int exitCode = -1;
    QJsonObject output;
    QString errors;
};

ReplayRun replay(const QString& casePath, const QString& folder)
{
    QProcess process;
    process.start(REPLAY_PROGRAM, {casePath, folder});
    // Four minutes, in milliseconds, since Qt's default of 30 seconds may be too short for a whole
    // case. A timeout is recorded as a failure and the function still returns.
    EXPECT_TRUE(process.waitForFinished(240'000)) << "the replay did not end";
    ReplayRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    // Output that is no JSON object becomes an empty object here and raises no error, so tests
    // must look for the keys they need.
    run.output = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    return run;
}

struct ExampleCase {
    const char* name;
    /// Cells that the data check finds differing on each verified sheet.
    std::vector<std::pair<const char*, int>> differing;
    /// Figures in the report ranges of all the report sheets.
    int figures;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ExampleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The name picks both the case file and the workbook: "branches" stands for branches.json and
// branches.xlsx. Sheet names must match the keys under "verifyData".
const ExampleCase examples[] = {
    {"regional-pl", {{"North", 10}, {"South East", 10}, {"West", 10}}, 884},
    {"cash-flow", {{"Budget", 0}, {"Worst case", 0}}, 360},
    {"product-sales", {{"Sales", 14}}, 96},
    {"branches", {{"Leeds", 0}, {"York", 0}, {"Hull", 0}}, 72},
};

class ExampleReplay : public testing::TestWithParam<ExampleCase> {};

INSTANTIATE_TEST_SUITE_P(Examples, ExampleReplay, testing::ValuesIn(examples),
                         [](const testing::TestParamInfo<ExampleCase>& info) {
                             // GoogleTest allows no hyphen in a test name, so "regional-pl" runs
                             // as "regionalpl". Names must still differ from each other once the
                             // hyphens are gone.
                             return QString(info.param.name).remove('-').toStdString();
                         });

/// How many of the figures read back differ from the report's own, computed by the spreadsheet that saved it.
int figuresThatDiffer(const QString& workbookPath, const QJsonObject& values)
{
    Application spreadsheet;
    Workbook* report = spreadsheet.open(workbookPath);
    int differing = 0;
    // The values are nested by sheet name and then by cell address, as in {"North": {"B5": 6}}.
    // The loops visit just the figures present, so a missing one is not noticed here and the
    // caller has to check the count.
    for (auto sheet = values.begin(); sheet != values.end(); ++sheet) {
        const Worksheet* reportSheet = report->sheet(sheet.key());
        const QJsonObject figures = sheet.value().toObject();
        for (auto figure = figures.begin(); figure != figures.end(); ++figure) {
            const CellValue typed = reportSheet->value(*parseCellAddress(figure.key()));
            const QJsonValue cube = figure.value();
            if (!cube.isDouble() || !figuresAgree(typed.number, cube.toDouble())) {
                ++differing;
                // The value is wrapped in an array because a QJsonDocument holds an array or an
                // object, not a bare value.
                ADD_FAILURE() << sheet.key().toStdString() << '!' << figure.key().toStdString() << ": report "
                              << typed.number << ", cube "
                              << QJsonDocument(QJsonArray{cube}).toJson().toStdString();
            }
        }
    }
    return differing;
}

TEST_P(ExampleReplay, TheChecksFindTheKnownDifferencesAndTheCubeOfTheTypedFiguresGivesEveryFigure)
{
    const ExampleCase& c = GetParam();
    const QTemporaryDir folder;
    const ReplayRun run = replay(examplePath(QString(c.name) + ".json"), folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject& output = run.output;

    const QJsonObject checked = output["verifyData"].toObject();
    // The loop below looks up the expected sheets by name, so a sheet too many would show up in
    // this count alone.
    EXPECT_EQ(checked.size(), qsizetype(c.differing.size()));
    for (const auto& [sheet, differing] : c.differing) {
        SCOPED_TRACE(sheet);
        const QJsonObject found = checked[sheet].toObject();
        // With -1 as the default, a missing key fails even where 0 differences are expected. The
        // symbol can do with the plain default, as 0 is neither 3 nor 4.
        EXPECT_EQ(found["goodErrors"].toInt(-1), differing);
        EXPECT_EQ(found["badErrors"].toInt(-1), 0);
        // Possible errors where values differ, no errors otherwise.
        EXPECT_EQ(found["symbol"].toInt(), differing > 0 ? 3 : 4);
        const QJsonObject calculated = output["verifyCalculations"].toObject()[sheet].toObject();
        EXPECT_EQ(calculated["badErrors"].toInt(-1), 0);
        EXPECT_EQ(calculated["goodErrors"].toInt(-1), 0);
        EXPECT_EQ(calculated["symbol"].toInt(), 4);
    }
    EXPECT_GT(output["examine"].toObject()["found"].toInt(), 0);
    EXPECT_EQ(output["build"].toObject()["built"], QJsonValue(true))
        << QJsonDocument(output["messages"].toArray()).toJson().toStdString();
    EXPECT_EQ(output["crashReports"].toInt(-1), 0)
        << QJsonDocument(output["crashes"].toArray()).toJson().toStdString();

    // An empty "values" object would give 0 differing figures, so the total is compared as well:
    // "cash-flow" must bring back all 360.
    qsizetype figures = 0;
    for (const QJsonValue sheet : output["values"].toObject())
        figures += sheet.toObject().size();
    EXPECT_EQ(figures, c.figures);
    EXPECT_EQ(figuresThatDiffer(examplePath(QString(c.name) + ".xlsx"), output["values"].toObject()), 0);

    // The times vary from run to run, so the test asks just that each step has a number.
    const QJsonObject seconds = output["seconds"].toObject();
    for (const char* step : {"open", "define", "verifyData", "examine", "verifyCalculations", "build"})
        EXPECT_TRUE(seconds[step].isDouble()) << step;
}

/// A text cell as the workbook file writes it inline.
std::string text(const char* at, const char* value)
{
    // The value goes into the XML as it stands, so callers must pass ampersands and the like
    // already escaped, such as "R&amp;D".
    return std::string(R"(<c r=")") + at + R"(" t="inlineStr"><is><t>)" + value + "</t></is></c>";
}

// With a formula, `value` is the result stored beside it, as a spreadsheet does on saving; without
// one it is a typed number. The formula must come escaped too.
std::string figure(const char* at, double value, const char* formula = nullptr)
{
    std::string cell = std::string(R"(<c r=")") + at + R"(">)";
    if (formula)
        cell += std::string("<f>") + formula + "</f>";
    return cell + "<v>" + std::to_string(value) + "</v></c>";
}

TEST(Replay, ACalculationTheCubeCannotComputeIsNamedAndTheCubeBuildsOnceItIsSwitchedOff)
{
    const QTemporaryDir folder;
    Book book;
    // "Large" adds the figures above 5: 10 in column B, where 4 is left out, and 20 + 8 = 28 in
    // column C. "Margin" is 10 - 4 = 6 and 20 - 8 = 12. The stored results must fit the formulas,
    // so change both together.
    book.sheets = {
        sheetData("<row r=\"1\">" + text("B1", "Jan") + text("C1", "Feb") + "</row>" + "<row r=\"2\">" +
                  text("A2", "Sales") + figure("B2", 10) + figure("C2", 20) + "</row>" + "<row r=\"3\">" +
                  text("A3", "Costs") + figure("B3", 4) + figure("C3", 8) + "</row>" + "<row r=\"4\">" +
                  text("A4", "Large") + figure("B4", 10, "SUMIFS(B2:B3,B2:B3,&quot;&gt;5&quot;)") +
                  figure("C4", 28, "SUMIFS(C2:C3,C2:C3,&quot;&gt;5&quot;)") + "</row>" + "<row r=\"5\">" +
                  text("A5", "Margin") + figure("B5", 6, "B2-B3") + figure("C5", 12, "C2-C3") + "</row>")};
    writeZip(folder.filePath("report.xlsx"), book.members());
    QFile file(folder.filePath("case.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"workbook": "report.xlsx", "cube": "Report",
        "measures": {"sheets": ["North"], "range": "A2:A5"},
        "periods": {"sheets": ["North"], "range": "B1:C1"},
        "categories": [{"name": "Region", "sheets": ["North"], "sheetNames": true}],
        "reportSheets": ["North"], "verifySheets": ["North"],
        "steps": ["examine", "build"], "switchOffRefused": true})");
    // Closing flushes the text to disk, which has to happen before the other process reads the
    // case.
    file.close();

    const ReplayRun run = replay(file.fileName(), folder.filePath("app"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject build = run.output["build"].toObject();
    EXPECT_EQ(build["built"], QJsonValue(true));
    const QJsonArray switchedOff = build["switchedOff"].toArray();
    ASSERT_EQ(switchedOff.size(), 1);
    // Just the start of the name is compared; the check of the messages below uses the full name
    // as the program reported it.
    EXPECT_TRUE(switchedOff[0].toString().startsWith("Large")) << switchedOff[0].toString().toStdString();
    bool named = false;
    // Messages from every attempt are kept, so the refusal is still listed although a later build
    // succeeded.
    for (const QJsonValue message : run.output["messages"].toArray())
        named = named || message.toObject()["text"].toString().startsWith(
                             "There is an error with the calculation \"" + switchedOff[0].toString());
    EXPECT_TRUE(named);
    // The margin is still computed; the switched-off total has only what was loaded, nothing.
    const QJsonObject values = run.output["values"].toObject()["North"].toObject();
    EXPECT_EQ(values["B5"], QJsonValue(6));
    EXPECT_EQ(values["C5"], QJsonValue(12));
}

TEST(Replay, LabelsWithQuotesBracketsDotsAmpersandsSqlAndOtherScriptsReachTheBuiltCube)
{
    const QTemporaryDir folder;
    // Ampersands and double quotes are written as XML entities because text() does not escape. The
    // cells themselves read R&D and Q1 "25".
    const std::vector<const char*> measures{
        "Sales's", "[Net]", "a.b", "R&amp;D", "x'; DROP TABLE Fact;--", "\u00dcmsatz", "\u58f2\u4e0a"};
    const std::vector<const char*> periods{"Q1 &quot;25&quot;", "2025.1", "Jan]"};
    std::string rows = "<row r=\"1\">";
    // One address for each period, in the same order; a further period needs an entry here and a
    // wider range in the case below.
    const char* periodCells[] = {"B1", "C1", "D1"};
    for (std::size_t p = 0; p < periods.size(); ++p)
        rows += text(periodCells[p], periods[p]);
    rows += "</row>";
    for (std::size_t m = 0; m < measures.size(); ++m) {
        // Row 1 holds the periods, so measure 0 is on row 2 and the seven measures fill A2:A8, the
        // range given in the case.
        const std::string row = std::to_string(m + 2);
        rows += "<row r=\"" + row + "\">" + text(("A" + row).c_str(), measures[m]);
        // Row times ten plus the period's index gives each cell a figure of its own: B2 is 20, C2
        // is 21 and D8 is 82. A figure that lands under the wrong label is therefore noticed.
        for (std::size_t p = 0; p < periods.size(); ++p)
            rows += figure((std::string(1, char('B' + p)) + row).c_str(), double((m + 2) * 10 + p));
        rows += "</row>";
    }
    Book book;
    // The sheet name is escaped here for XML, while the JSON case and the lookups in the output
    // use the plain "O'Brien & Co".
    book.workbookBody = R"(<sheets><sheet name="O'Brien &amp; Co" sheetId="1" r:id="rId1"/></sheets>)";
    book.sheets = {sheetData(rows)};
    writeZip(folder.filePath("report.xlsx"), book.members());
    QFile file(folder.filePath("case.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"workbook": "report.xlsx", "cube": "Odd names",
        "measures": {"sheets": ["O'Brien & Co"], "range": "A2:A8"},
        "periods": {"sheets": ["O'Brien & Co"], "range": "B1:D1"},
        "categories": [{"name": "Firm", "sheets": ["O'Brien & Co"], "sheetNames": true}],
        "reportSheets": ["O'Brien & Co"], "verifySheets": ["O'Brien & Co"],
        "steps": ["verifyData", "examine", "verifyCalculations", "build"]})");
    file.close();

    const ReplayRun run = replay(file.fileName(), folder.filePath("app"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output["build"].toObject()["built"], QJsonValue(true));
    EXPECT_EQ(run.output["crashReports"].toInt(-1), 0);
    const QJsonObject checked = run.output["verifyData"].toObject()["O'Brien & Co"].toObject();
    EXPECT_EQ(checked["badErrors"].toInt(-1), 0);
    EXPECT_EQ(checked["goodErrors"].toInt(-1), 0);
    const QJsonObject values = run.output["values"].toObject()["O'Brien & Co"].toObject();
    // Seven measures by three periods make 21 figures.
    ASSERT_EQ(values.size(), qsizetype(measures.size() * periods.size()));
    for (std::size_t m = 0; m < measures.size(); ++m)
        for (std::size_t p = 0; p < periods.size(); ++p) {
            // Rebuilds the address that the figure was written to: m = 0 and p = 1 give "C2",
            // where 21 is expected.
            const QString cell = QString(QChar('B' + int(p))) + QString::number(m + 2);
            EXPECT_EQ(values[cell], QJsonValue(double((m + 2) * 10 + p))) << cell.toStdString();
        }
}

TEST(Replay, ACaseThatCannotBePlayedEndsWithOneLineSayingWhy)
{
    const QString workbook = examplePath("branches.xlsx");
    // The first arg() fills %1 with the workbook's path and leaves %2, the list of steps, for each
    // case to fill. An empty list is enough for the later cases, whose failures come before any
    // listed step would matter.
    const QString valid = QStringLiteral(R"({"workbook": "%1", "cube": "Branches",
        "measures": {"sheets": ["Leeds"], "range": "A4:A10"},
        "periods": {"sheets": ["Leeds"], "range": "B3:E3"},
        "categories": [], "reportSheets": ["Leeds"], "verifySheets": ["Leeds"], "steps": [%2]})")
                              .arg(workbook);
    struct Case {
        const char* name;
        QString text;
        const char* said;
    };
    // replace() changes a string in place, so each case edits a copy of `valid`. The picker case
    // includes the start of the range in its pattern, which misspells the sheet of the measures
    // and leaves that of the periods alone.
    const std::vector<Case> cases{
        {"no JSON", "{", "is no JSON"},
        {"an unknown step", valid.arg(R"("verify")"), "unknown step \"verify\""},
        {"a missing workbook", QString(valid).replace(workbook, "gone.xlsx").arg(""), "does not exist"},
        {"a sheet the picker lacks",
         QString(valid).replace(R"(["Leeds"], "range": "A4)", R"(["Leds"], "range": "A4)").arg(""),
         "does not list \"Leds\""},
        {"a member that is not there",
         QString(valid).replace(R"("B3:E3")", R"("B3:E3", "parents": {"2026": ["1999"]})").arg(""),
         "no member \"1999\""},
    };
    // Each case gets a fresh folder, so nothing written by one run can affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir folder;
        QFile file(folder.filePath("case.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text.toUtf8());
        file.close();
        const ReplayRun run = replay(file.fileName(), folder.filePath("app"));
        EXPECT_EQ(run.exitCode, 1);
        // A failed run must leave no JSON object on standard output, and its reason must be a
        // single line on standard error.
        EXPECT_TRUE(run.output.isEmpty());
        EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.said)) << run.errors.toStdString();
    }
}

} // namespace
} // namespace quorlin
