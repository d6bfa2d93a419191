#pragma once

#include "platform/cube/Cube.h"

#include <QStringList>

#include <memory>

namespace quorlin {

/// A small cube of three dimensions, built as the wizard builds one:
///   Measures (Measures / Measures): Sales, Costs, Profit
///   Periods  (Periods / Period, Level 2, Level 3): FY 2026 > Q1 > Jan-26, Feb-26, Mar-26; FY 2026 > Q2 >
///   Apr-26 Region   (Default / All Region): Company > North, South East, West
/// Its changed flag is cleared.
std::unique_ptr<Cube> sampleCube();

/// The member at the path; fails the test when there is none.
Member* memberAt(const Cube& cube, const QString& path);

/// Adds a calculated cell pinning the members at `pins`, its target the first of them.
CalculatedCell* addCell(Cube& cube, const QString& name, const QStringList& pins, const QString& formula,
                        int solveOrder, bool enabled = true);

/// Every field of the cube that the public interface shows, one line each, in the cube's own order.
QStringList describe(const Cube& cube);

} // namespace quorlin
