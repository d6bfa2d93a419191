#pragma once

#include "platform/cube/Cube.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace quorlin {

/// A plan with figures whose calculations are easy to work out by hand:
///
///   Measures: Sales, Costs, Stock, Opening, and a measure to calculate for each kind: Sales Growth,
///             Growth %, To Date, Moving Total, Moving Average, Cost Ratio, Margin, Margin %, Markup, Twice
///   Periods:  2026 > Q1 > Jan Feb Mar, Q2 > Apr May Jun      (levels Year, Quarter, Month)
///   Scenario: Actual, Budget, Variance, Variance %
///
///   Actual     Jan  Feb  Mar  Apr  May  Jun         Budget   Jan  Feb
///   Sales       10   20   30   40   50   60         Sales      8   25
///   Costs        4   10   12   16   20   30
///   Stock      100   90  120   80   70   75         (Opening holds what Stock holds)
std::unique_ptr<Cube> planCube();

/// The plan built into a folder, as the wizard builds it: the fact table made, the figures above written
/// into it, the local cube file written; then read back from that file.
class BuiltPlan {
public:
    /// Builds `cube`; `error` tells what the builder said when it failed.
    explicit BuiltPlan(const Cube& cube);

    QString error;
    /// The value of the measure in the period for the scenario; nothing for a cell without one.
    std::optional<double> value(const QString& measure, const QString& period,
                                const QString& scenario = "Actual") const;

private:
    QTemporaryDir m_folder;
    struct Values;
    std::shared_ptr<Values> m_values;
};

} // namespace quorlin
