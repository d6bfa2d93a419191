/*
 * Takes each of four named example reports through rule examination, checks that its calculations
 * validate without a problem, then compares the cube's figures with the report and adds one
 * failure per differing cell.
 */
#include "ExampleReport.h"
#include "platform/cube/Cube.h"
#include "platform/olap/FormulaValidation.h"
#include "platform/olap/LocalCubeFromDefinition.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

class Examples : public testing::TestWithParam<const char*> {};

TEST_P(Examples, ACubeOfTheTypedFiguresAloneGivesEveryFigureOfTheReport)
{
    ExampleReport report(GetParam());
    RecordedTree tree;
    const RuleCollections rules = report.examine(tree);
    ASSERT_FALSE(rules.orderedRules.empty());
    EXPECT_EQ(validateCalculations(localCubeFromDefinition(*report.state.theCube).space).size(), 0U);

    // A run that compared no cell would list no difference either, so the count must come out
    // above zero.
    int compared = 0;
    const auto wrong = disagreements(report.state, report.reportSheets, report.reportSheets, &compared);
    EXPECT_GT(compared, 0);
    for (const Disagreement& d : wrong)
        ADD_FAILURE() << d.sheet.toStdString() << '!' << d.cell.toStdString() << ' '
                      << d.formula.toStdString() << ": report " << d.report << ", cube "
                      << (d.cube ? std::to_string(*d.cube) : "none");
}

INSTANTIATE_TEST_SUITE_P(All, Examples,
                         testing::Values("branches", "cash-flow", "product-sales", "regional-pl"));

} // namespace
} // namespace quorlin
