/*
 * Makes a small plan cube and takes it through the real builder, so that calculated values can be
 * compared with sums done by hand. The fact table is made first, the figures are put into it with
 * SQL, and only then is the local cube file written and read back for the evaluator. The first
 * build step that fails sets the error text and ends the work, after which value() has nothing to
 * give.
 */
#include "PlanCube.h"

#include "platform/olap/CubeBuilder.h"
#include "platform/olap/Evaluator.h"
#include "platform/olap/LocalCubeFile.h"
#include "support/CubeFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace quorlin {
namespace {

// planCube cuts this list into quarters of three and writeFigures uses the position as the column
// of its figures. The names also link fact rows to members, so the order and spelling matter to
// both.
const QStringList kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

/// Writes the figures into "Fact" as the load writes them: a row per period and scenario, a column per
/// measure.
void writeFigures(const QString& databaseFile)
{
    // Opened without the flag to create it: the database must already exist, which is why the fact
    // table is built before this runs.
    SQLite::Database database(utf8(databaseFile), SQLite::OPEN_READWRITE);
    // The rows are Sales, Costs and Stock, with one column for each entry of kMonths.
    const double actual[][6] = {
        {10, 20, 30, 40, 50, 60}, {4, 10, 12, 16, 20, 30}, {100, 90, 120, 80, 70, 75}};
    for (int month = 0; month < kMonths.size(); ++month) {
        SQLite::Statement insert(database,
                                 "INSERT INTO \"Fact\" (\"Periods\", \"Scenario\", \"Sales\", "
                                 "\"Costs\", \"Stock\", \"Opening\") VALUES (?, 'Actual', ?, ?, ?, ?)");
        insert.bind(1, utf8(kMonths[month]));
        insert.bind(2, actual[0][month]);
        insert.bind(3, actual[1][month]);
        insert.bind(4, actual[2][month]);
        insert.bind(5, actual[2][month]);
        insert.exec();
    }
    // These rows name Sales alone, so the other measures get no budget figure, and neither do the
    // months from March on.
    database.exec("INSERT INTO \"Fact\" (\"Periods\", \"Scenario\", \"Sales\") VALUES ('Jan', 'Budget', 8), "
                  "('Feb', 'Budget', 25)");
}

} // namespace

std::unique_ptr<Cube> planCube()
{
    auto cube = std::make_unique<Cube>("Plan");
    Dimension& measures = addDimension(*cube, "Measures", DimensionType::Measures, "Measures", "Measures");
    // The names from Sales Growth on are plain members here, as are both Variance members below;
    // no formula is set.
    for (const char* name :
         {"Sales", "Costs", "Stock", "Opening", "Sales Growth", "Growth %", "To Date", "Moving Total",
          "Moving Average", "Cost Ratio", "Margin", "Margin %", "Markup", "Twice"})
        addTop(measures, name);
    Dimension& periods = addDimension(*cube, "Periods", DimensionType::Time, "Periods", "Year");
    // Year already exists as the first level from addDimension. These two go beneath it, in this
    // order, to hold the quarters and months added below.
    periods.hierarchy(1)->addLevel(std::make_unique<Level>("Quarter"));
    periods.hierarchy(1)->addLevel(std::make_unique<Level>("Month"));
    Member* year = addTop(periods, "2026");
    for (int quarter = 0; quarter < 2; ++quarter) {
        Member* parent = year->addChild(std::make_unique<Member>(QString("Q%1").arg(quarter + 1)));
        // The second quarter starts at 1 * 3 + 0 = 3, which is Apr.
        for (int month = 0; month < 3; ++month)
            parent->addChild(std::make_unique<Member>(kMonths[quarter * 3 + month]));
    }
    Dimension& scenario = addDimension(*cube, "Scenario", DimensionType::Category, "Scenario", "Scenario");
    for (const char* name : {"Actual", "Budget", "Variance", "Variance %"})
        addTop(scenario, name);
    return cube;
}

struct BuiltPlan::Values {
    explicit Values(const QString& cubeFile) : cube(readLocalCubeFile(cubeFile)), evaluator(cube.space) {}

    // Must stay above the evaluator: members are set up in the order of declaration, and the
    // evaluator is made from cube.space.
    LocalCube cube;
    Evaluator evaluator;
};

BuiltPlan::BuiltPlan(const Cube& cube)
{
    CubeBuilder builder;
    builder.setCubeFile(m_folder.filePath("Plan.cub"));
    builder.setDatabaseFile(m_folder.filePath("Plan.OQF"));
    builder.setCube(&cube);
    // Makes only the table. The figures have to go in between the two builds, because the local
    // cube is written from what the table holds.
    if (!builder.build(CubeBuilder::kRemakeFactTable)) {
        error = builder.errorText();
        return;
    }
    writeFigures(builder.databaseFile());
    if (!builder.build(CubeBuilder::kWriteLocalCube)) {
        error = builder.errorText();
        return;
    }
    // Reads the finished file instead of reusing the builder's data, so the values show what was
    // really stored.
    m_values = std::make_shared<Values>(builder.cubeFile());
}

std::optional<double> BuiltPlan::value(const QString& measure, const QString& period,
                                       const QString& scenario) const
{
    // A failed build left no values; the reason is in the error text.
    if (!m_values)
        return std::nullopt;
    const CubeSpace& space = m_values->cube.space;
    MemberTuple cell;
    const std::pair<int, QString> members[] = {{space.measuresDimension(), measure},
                                               {space.timeDimension(), period},
                                               {space.dimensionByName(u"Scenario"), scenario}};
    for (const auto& [dimension, name] : members) {
        const MemberId member = space.memberByName(dimension, name);
        // Reports a misspelt name as a test failure, so it can't pass for an empty cell. An ASSERT
        // can't be used here because the function returns a value.
        EXPECT_NE(member, kNoMember) << name.toStdString();
        cell.set(dimension, member);
    }
    return m_values->evaluator.number(cell);
}

} // namespace quorlin
