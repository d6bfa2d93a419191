#pragma once

#include "platform/olap/CubeSpace.h"
#include "platform/olap/Evaluator.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorlin {

void PrintTo(const Value& value, std::ostream* out);

/// Adds a calculation pinned to the members named by the paths `pins`, free in the other dimensions.
CalculationId addCalculation(CubeSpace& space, const QString& name, const QString& formula,
                             const QStringList& pins, int solveOrder = 1);

/// A small cube with figures whose sums are easy to check by hand:
///
///   Measures: Sales, Costs, Units, Inventory, and Result for the formula under test
///   Periods:  2001 > Q1 > Jan Feb Mar, Q2 > Apr May Jun (levels Year, Quarter, Month)
///   Region:   All Regions > North, South
///
///   North      Jan  Feb  Mar  Apr  May  Jun      South  Jan  Feb  Mar
///   Sales       10   20   30   40   50   60      Sales    1    2    3
///   Costs        4    8   12   16   20   24
///   Units        0    -    -    -    -    -      ("-": no value; Costs Q2 North is stored as 100)
///   Inventory  100   90  120   80   70   75
class SalesCube : public testing::Test {
protected:
    SalesCube();

    MemberId member(int dimension, const QString& name) const;
    MemberTuple cell(const QString& measure, const QString& period, const QString& region = "North") const;
    CalculationId calculate(const QString& name, const QString& formula, const QStringList& pins,
                            int solveOrder = 1);
    /// The value of `formula` for the Result cell of the period and region, in a copy of the cube.
    Value evaluate(const QString& formula, const QString& period = "Mar",
                   const QString& region = "North") const;
    /// The value of the cell in the cube as it stands.
    Value valueAt(const QString& measure, const QString& period, const QString& region = "North") const;

    CubeSpace space;
    int measures;
    int periods;
    int region;
};

} // namespace quorlin
