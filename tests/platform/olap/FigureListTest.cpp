/*
 * Checks that FigureList, once sorted, holds one figure for each cell, ordered by member ids from
 * the first dimension on. The first test compares a handful of figures with a list written by
 * hand, and the second compares 20,000 random ones with a std::map filled alongside. Both add
 * figures, call sort() and then read by position.
 */
#include "platform/olap/FigureList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

namespace quorlin {
namespace {

/// A cell of three dimensions, the last one's member always 0.
MemberTuple cell(MemberId a, MemberId b)
{
    MemberTuple tuple;
    tuple.set(0, a);
    tuple.set(1, b);
    tuple.set(2, 0);
    return tuple;
}

TEST(FigureList, SortsByTheFirstDimensionThenTheNextAndKeepsTheLastFigureOfACell)
{
    // Small ids pack a cell into one number; three ids of 28 bits do not.
    for (const MemberId scale : {1, 0x7fffffff / 10}) {
        SCOPED_TRACE(scale);
        FigureList figures(3);
        // Cell (3, 1) is added three times with others in between, so sorting must respect the
        // order of adding among equal cells to keep 3100.
        figures.add(cell(3 * scale, 1), 31);
        figures.add(cell(1 * scale, 7), 17);
        figures.add(cell(1 * scale, 2), 12);
        figures.add(cell(3 * scale, 1), 310);
        figures.add(cell(2 * scale, 9 * scale), 29);
        figures.add(cell(1 * scale, 7), 170);
        figures.add(cell(3 * scale, 1), 3100);
        figures.sort();

        struct Figure {
            MemberId a, b;
            double value;
        };
        const std::vector<Figure> expected = {
            {1 * scale, 2, 12}, {1 * scale, 7, 170}, {2 * scale, 9 * scale, 29}, {3 * scale, 1, 3100}};
        // Seven figures were added for four cells. Stopping here on a wrong size keeps the loop
        // within expected.
        ASSERT_EQ(figures.size(), qsizetype(expected.size()));
        for (qsizetype at = 0; at < figures.size(); ++at) {
            SCOPED_TRACE(at);
            EXPECT_EQ(figures.members(at)[0], expected[std::size_t(at)].a);
            EXPECT_EQ(figures.members(at)[1], expected[std::size_t(at)].b);
            EXPECT_EQ(figures.value(at), expected[std::size_t(at)].value);
        }
    }
}

TEST(FigureList, ManyFiguresSortAsTheirCellsCompareWhateverTheSpreadOfTheirIds)
{
    // Ids below 2 leave most digits of the packed cells alike; ids below 3000 spread over several.
    for (const MemberId range : {2, 3000}) {
        // With range 2 there are just 8 possible cells, so nearly each add repeats one; with 3000
        // repeats are rare.
        SCOPED_TRACE(range);
        std::mt19937 random(7);
        std::uniform_int_distribution<MemberId> id(0, range - 1);
        FigureList figures(3);
        // The map orders its arrays by the first id, then the next, and assignment overwrites,
        // which is the behaviour asked of the list.
        std::map<std::array<MemberId, 3>, double> expected;
        for (int added = 0; added < 20'000; ++added) {
            const std::array<MemberId, 3> members{id(random), id(random), id(random)};
            MemberTuple tuple;
            for (int d = 0; d < 3; ++d)
                tuple.set(d, members[std::size_t(d)]);
            // The running number serves as the value, so a wrong figure tells which add it came
            // from.
            figures.add(tuple, added);
            expected[members] = added;
        }
        figures.sort();

        ASSERT_EQ(figures.size(), qsizetype(expected.size()));
        qsizetype at = 0;
        for (const auto& [members, value] : expected) {
            ASSERT_TRUE(std::equal(members.begin(), members.end(), figures.members(at))) << at;
            ASSERT_EQ(figures.value(at), value) << at;
            ++at;
        }
    }
}

} // namespace
} // namespace quorlin
