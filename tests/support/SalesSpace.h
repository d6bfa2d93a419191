#pragma once

#include "platform/olap/CubeSpace.h"

namespace quorlin {

/// The dimensions of a sales space, as the space numbers them.
struct SalesDimensions {
    int measures;
    int periods;
    int region;
};

/// Adds the dimensions and members of a small sales cube, without figures:
///
///   Measures: Sales, Costs, Units, Inventory, Result
///   Periods:  2001 > Q1 > Jan Feb Mar, Q2 > Apr May Jun (levels Year, Quarter, Month)
///   Region:   All Regions > North, South
inline SalesDimensions addSalesMembers(CubeSpace& space)
{
    const SalesDimensions dimensions{space.addDimension("Measures", DimensionKind::Measures),
                                     space.addDimension("Periods", DimensionKind::Time),
                                     space.addDimension("Region")};
    for (const char* name : {"Sales", "Costs", "Units", "Inventory", "Result"})
        space.addMember(dimensions.measures, name);
    space.setLevelNames(dimensions.periods, {"Year", "Quarter", "Month"});
    const MemberId year = space.addMember(dimensions.periods, "2001");
    const MemberId q1 = space.addMember(dimensions.periods, "Q1", year);
    const MemberId q2 = space.addMember(dimensions.periods, "Q2", year);
    for (const char* name : {"Jan", "Feb", "Mar"})
        space.addMember(dimensions.periods, name, q1);
    for (const char* name : {"Apr", "May", "Jun"})
        space.addMember(dimensions.periods, name, q2);
    const MemberId all = space.addMember(dimensions.region, "All Regions");
    space.addMember(dimensions.region, "North", all);
    space.addMember(dimensions.region, "South", all);
    return dimensions;
}

} // namespace quorlin
