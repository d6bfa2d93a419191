/*
 * Checks how findErrorInCube tells a faulty structure from a faulty calculation, and what it
 * reports in each case. The fixture builds the cube before each test; the tests then add
 * calculated cells or a dimension, run the search and compare the returned fault, the messages
 * shown and the files left on disk.
 */
#include "build/BuildFaultIsolation.h"

#include "LoadFixture.h"
#include "build/CubeBuildFiles.h"
#include "support/CalculationFixture.h"

#include <QFile>

#include <algorithm>
#include <initializer_list>

namespace quorlin {
namespace {

class BuildFaultIsolation : public LoadFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(build()); }

    /// Calculated cells C1 to C5 in list order (solve orders 5 down to 1); those in `bad` name a member
    /// that the cube lacks, those in `off` are switched off.
    void addCells(std::initializer_list<int> bad, std::initializer_list<int> off = {})
    {
        // Solve order is 6 - index, so C1 gets 5 and C5 gets 1. The list and the solve order thus
        // run in opposite directions, and a search that followed the wrong one would name a
        // different cell.
        for (int index = 1; index <= 5; ++index) {
            const bool isBad = std::find(bad.begin(), bad.end(), index) != bad.end();
            const bool isOff = std::find(off.begin(), off.end(), index) != off.end();
            addCalculation(cube(), QStringLiteral("C%1").arg(index),
                           isBad ? "[Nowhere] + 1" : QStringLiteral("[Sales] * %1").arg(index),
                           {"[Measures].[Sales]", "[Periods].[Q1]"}, 6 - index, !isOff);
        }
        // Confirms that adding the cells kept them in list order, since the expected results
        // depend on their positions, which count from 1.
        for (int index = 1; index <= 5; ++index)
            ASSERT_EQ(cube().calculatedCell(index)->name(), QStringLiteral("C%1").arg(index));
    }

    // Reads the flags from the cube in the shared state, so that a test can compare them before
    // and after the search.
    QList<bool> enabledFlags() const
    {
        QList<bool> flags;
        for (int index = 1; index <= state.theCube->calculatedCellCount(); ++index)
            flags << state.theCube->calculatedCell(index)->enabled();
        return flags;
    }
};

TEST_F(BuildFaultIsolation, NamesTheFirstCellFromTheLastWhoseAdditionBreaksTheBuild)
{
    // C3 and C1 are bad; C4 is bad too but switched off, so it is never tried. Going up from C5, C3 is
    // the first to break the build.
    addCells({1, 3, 4}, {4});
    const QList<bool> before = enabledFlags();

    const BuildFault fault = findErrorInCube(state, cube(), prompts);
    EXPECT_EQ(fault.kind, BuildFault::Kind::Calculation);
    EXPECT_EQ(fault.calculation, "C3");
    EXPECT_TRUE(fault.errorText.contains("Nowhere")) << fault.errorText.toStdString();
    // A single message shows that the search stops at the first cell found: C1 is bad too but is
    // not reported.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Error");
    EXPECT_EQ(prompts.messages[0].text,
              "There is an error with the calculation \"C3\".  Please review it, and try again");
    EXPECT_EQ(enabledFlags(), before) << "the cube's own cells are not switched";
    EXPECT_FALSE(QFile::exists(buildErrorFile(state.selectedApp)));
}

TEST_F(BuildFaultIsolation, SaysNothingWhenEveryRebuildSucceeds)
{
    // The first pass has no calculated cells, so the structure alone is checked. The second adds
    // five good ones to the same cube, which takes the search through the calculations as well.
    for (const bool withCells : {false, true}) {
        SCOPED_TRACE(withCells);
        if (withCells)
            addCells({});
        const BuildFault fault = findErrorInCube(state, cube(), prompts);
        EXPECT_EQ(fault.kind, BuildFault::Kind::None);
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_TRUE(QFile::exists(localCubeFile(state.selectedApp, "Sales")));
    }
}

TEST_F(BuildFaultIsolation, AStructureThatFailsAloneIsNamedAndNoCalculationIsTried)
{
    // C3 is bad as well, so a result of Structure with no calculation named shows that the
    // structure is judged before the cells.
    addCells({3});
    addDimension(cube(), "Channel", DimensionType::Category, "Default", "All Channel");
    // This is the one test here that switches debugMode on, and the one that expects an error
    // file.
    state.debugMode = true;

    const BuildFault fault = findErrorInCube(state, cube(), prompts);
    EXPECT_EQ(fault.kind, BuildFault::Kind::Structure);
    EXPECT_EQ(fault.calculation, "");
    EXPECT_EQ(prompts.takeTexts(),
              QStringList{"There is an error with the cube structure.  Please verify it and try again"});
    QFile errors(buildErrorFile(state.selectedApp));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    // Comparing the whole content proves that the file holds the reported error once, followed by
    // a line break, and nothing else.
    EXPECT_EQ(QString::fromUtf8(errors.readAll()), fault.errorText + "\n");
    // Two empty texts would also pass the comparison above, so the error text is checked
    // separately.
    EXPECT_FALSE(fault.errorText.isEmpty());
}

} // namespace
} // namespace quorlin
