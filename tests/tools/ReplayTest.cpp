#include "support/Examples.h"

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
    int exitCode = -1;
    QJsonObject output;
    QString errors;
};

ReplayRun replay(const QString& casePath, const QString& folder)
{
    QProcess process;
    process.start(REPLAY_PROGRAM, {casePath, folder});
    EXPECT_TRUE(process.waitForFinished(240'000)) << "the replay did not end";
    ReplayRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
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

void PrintTo(const ExampleCase& c, std::ostream* os)
{
    *os << c.name;
}

const ExampleCase examples[] = {
    {"regional-pl", {{"North", 10}, {"South East", 10}, {"West", 10}}, 884},
    {"cash-flow", {{"Budget", 0}, {"Worst case", 0}}, 360},
    {"product-sales", {{"Sales", 14}}, 96},
    {"branches", {{"Leeds", 0}, {"York", 0}, {"Hull", 0}}, 72},
};

class ExampleReplay : public testing::TestWithParam<ExampleCase> {};

INSTANTIATE_TEST_SUITE_P(Examples, ExampleReplay, testing::ValuesIn(examples),
                         [](const testing::TestParamInfo<ExampleCase>& info) {
                             return QString(info.param.name).remove('-').toStdString();
                         });

TEST_P(ExampleReplay, TheDataCheckFindsTheKnownDifferencesAndTheCubeIsBuilt)
{
    const ExampleCase& c = GetParam();
    const QTemporaryDir folder;
    const ReplayRun run = replay(examplePath(QString(c.name) + ".json"), folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject& output = run.output;

    const QJsonObject checked = output["verifyData"].toObject();
    EXPECT_EQ(checked.size(), qsizetype(c.differing.size()));
    for (const auto& [sheet, differing] : c.differing) {
        SCOPED_TRACE(sheet);
        const QJsonObject found = checked[sheet].toObject();
        EXPECT_EQ(found["goodErrors"].toInt(-1), differing);
        EXPECT_EQ(found["badErrors"].toInt(-1), 0);
        // Possible errors where values differ, no errors otherwise.
        EXPECT_EQ(found["symbol"].toInt(), differing > 0 ? 3 : 4);
    }
    EXPECT_EQ(output["build"].toObject()["built"], QJsonValue(true))
        << QJsonDocument(output["messages"].toArray()).toJson().toStdString();
    EXPECT_EQ(output["crashReports"].toInt(-1), 0)
        << QJsonDocument(output["crashes"].toArray()).toJson().toStdString();

    qsizetype figures = 0;
    for (const QJsonValue sheet : output["values"].toObject())
        figures += sheet.toObject().size();
    EXPECT_EQ(figures, c.figures);

    const QJsonObject seconds = output["seconds"].toObject();
    for (const char* step : {"open", "define", "verifyData", "build"})
        EXPECT_TRUE(seconds[step].isDouble()) << step;
    EXPECT_EQ(output["skipped"].toArray(), (QJsonArray{"examine", "verifyCalculations"}));
}

TEST(Replay, ACaseThatCannotBePlayedEndsWithOneLineSayingWhy)
{
    const QString workbook = examplePath("branches.xlsx");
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir folder;
        QFile file(folder.filePath("case.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text.toUtf8());
        file.close();
        const ReplayRun run = replay(file.fileName(), folder.filePath("app"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.output.isEmpty());
        EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.said)) << run.errors.toStdString();
    }
}

} // namespace
} // namespace quorlin
