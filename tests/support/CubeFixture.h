#pragma once

#include "platform/cube/Cube.h"

#include <memory>

namespace quorlin {

/// Appends a dimension with its one hierarchy and that hierarchy's first level.
inline Dimension& addDimension(Cube& cube, const QString& name, DimensionType type, const QString& hierarchy,
                               const QString& firstLevel)
{
    Dimension& dimension = *cube.addDimension(std::make_unique<Dimension>(name, type));
    dimension.addHierarchy(std::make_unique<Hierarchy>(hierarchy))
        ->addLevel(std::make_unique<Level>(firstLevel));
    return dimension;
}

/// Appends a dimension shaped as a new category dimension: the hierarchy "Default" and the first level
/// "All " and its name.
inline Dimension& addDimension(Cube& cube, const QString& name, DimensionType type = DimensionType::Category)
{
    return addDimension(cube, name, type, "Default", "All " + name);
}

/// Adds a member to the dimension's first level; its caption is its name unless another is given.
inline Member* addTop(Dimension& dimension, const QString& name, const QString& caption = {})
{
    return dimension.hierarchy(1)->level(1)->addMember(
        std::make_unique<Member>(name, caption.isEmpty() ? name : caption));
}

/// The cube of a report whose sheet South holds the measures Sales and Costs down A2:A3 and the periods
/// Jan and Feb across B1:C1, both captured there; the time level is "Year".
inline std::unique_ptr<Cube> southSalesCube()
{
    auto cube = std::make_unique<Cube>("Sales");
    Dimension& measures = addDimension(*cube, "Measures", DimensionType::Measures, "Measures", "Measures");
    addTop(measures, "Sales");
    addTop(measures, "Costs");
    measures.setSheetRange(DataRange{"South", "$A$2:$A$3"});
    Dimension& periods = addDimension(*cube, "Periods", DimensionType::Time, "Periods", "Year");
    addTop(periods, "Jan");
    addTop(periods, "Feb");
    periods.setSheetRange(DataRange{"South", "$B$1:$C$1"});
    return cube;
}

} // namespace quorlin
