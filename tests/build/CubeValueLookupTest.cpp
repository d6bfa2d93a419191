/*
 * Asks CubeValueLookup for single cells of a local cube file and compares the text and number it
 * gives, or their absence. One lookup serves many cells: measure and period pick a place in the
 * current cell set, while the other members filter it, and only a change of filter queries again.
 * The order of the calls therefore matters to the counts checked here.
 */
#include "build/CubeValueLookup.h"

#include "ValidationFixture.h"
#include "platform/system/Error.h"

#include <QFile>

namespace quorlin {
namespace {

using CubeValueLookupTest = ValidationFixture;

// Region comes first on purpose of no rule: the lookup has to go by each coordinate's dimension
// name, not by its place in the list.
CellCoordinates at(const QString& measure, const QString& period, const QString& region)
{
    return CellCoordinates({{"[Region].[" + region + "]", "Region", region},
                            {"[Measures].[" + measure + "]", "Measures", measure},
                            {"[Periods].[" + period + "]", "Periods", period}});
}

TEST_F(CubeValueLookupTest, EachCellGetsItsOwnValueOrNone)
{
    CubeValueLookup lookup(cubeFile(), "Measures", "Periods");
    struct Case {
        const char* why;
        CellCoordinates coordinates;
        std::optional<CubeValue> value;
    };
    const Case cases[] = {
        {"a figure", at("Sales", "2026", "North"), CubeValue{"20.46", 20.46}},
        {"nothing stored there", at("Costs", "2025", "South"), std::nullopt},
        {"a calculation", at("Margin", "2025", "North"), CubeValue{"6", 6}},
        {"a parent's sum", at("Sales", "2025", "All Regions"), CubeValue{"10.3", 10.3}},
        {"an unknown measure", at("Units", "2025", "North"), std::nullopt},
        {"an unknown period, after a cell with a value", at("Sales", "2024", "North"), std::nullopt},
        {"an unknown region", at("Sales", "2025", "Atlantis"), std::nullopt},
        {"no member of a dimension",
         CellCoordinates(
             {{"[Measures].[Sales]", "Measures", "Sales"}, {"[Periods].[2025]", "Periods", "2025"}}),
         std::nullopt},
        {"a dimension that the built cube lacks plays no part",
         CellCoordinates({{"[Product].[Tea]", "Product", "Tea"},
                          {"[Region].[South]", "Region", "South"},
                          {"[Measures].[Sales]", "Measures", "Sales"},
                          {"[Periods].[R&D]", "Periods", "R&D"}}),
         CubeValue{"7", 7}},
        // "&" is left out on both sides, but never confuses two periods that it alone sets apart.
        {"the period's caption exactly", at("Sales", "R&D", "South"), CubeValue{"7", 7}},
        {"another period that differs only by \"&\"", at("Sales", "RD", "South"), std::nullopt},
        {"both R&D and RD match without \"&\"", at("Sales", "R&&D", "South"), std::nullopt},
    };
    // One lookup takes all the cases in turn, so a cell without a value must not return that of
    // the cell before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(lookup.valueFor(c.coordinates), c.value);
    }
}

TEST_F(CubeValueLookupTest, APeriodIsFoundWithoutItsAmpersands)
{
    // Only this period reads "QA" once its ampersand is dropped, so both spellings below find it.
    // With R&D and RD in one cube the same match would be ambiguous.
    build({{"North", "Q&A", "Costs", 2.5}});
    CubeValueLookup lookup(cubeFile(), "Measures", "Periods");
    EXPECT_EQ(lookup.valueFor(at("Costs", "QA", "North")), (CubeValue{"2.5", 2.5}));
    EXPECT_EQ(lookup.valueFor(at("Costs", "Q&&A", "North")), (CubeValue{"2.5", 2.5}));
}

TEST_F(CubeValueLookupTest, OnlyAChangeOfFilterMemberRequeries)
{
    CubeValueLookup lookup(cubeFile(), "Measures", "Periods");
    // Opening may query too, so the counts below are relative to this one.
    const int opened = lookup.requeries();
    lookup.valueFor(at("Sales", "2025", "North"));
    EXPECT_EQ(lookup.requeries(), opened + 1);
    lookup.valueFor(at("Costs", "2026", "North"));
    lookup.valueFor(at("Sales", "2024", "North"));
    EXPECT_EQ(lookup.requeries(), opened + 1) << "measure and period are columns and rows of one cell set";
    lookup.valueFor(at("Sales", "2025", "Atlantis"));
    EXPECT_EQ(lookup.requeries(), opened + 1) << "an unknown member leaves the view as it was";
    // South replaces North in the filter, which makes the second query; Atlantis in between cost
    // none.
    EXPECT_EQ(lookup.valueFor(at("Sales", "2025", "South")), (CubeValue{"0.3", 0.3}));
    EXPECT_EQ(lookup.requeries(), opened + 2);
}

TEST_F(CubeValueLookupTest, ACubeThatCannotBeReadIsAnError)
{
    EXPECT_THROW(CubeValueLookup(cubeFile(), "Measures", "Time"), Error) << "no such dimension";
    // With valid dimension names, the missing file alone must make the constructor throw.
    ASSERT_TRUE(QFile::remove(cubeFile()));
    EXPECT_THROW(CubeValueLookup(cubeFile(), "Measures", "Periods"), Error);
}

} // namespace
} // namespace quorlin
