#pragma once

#include "platform/cube/Cube.h"

#include <QString>

#include <memory>

namespace quorlin {

/// A cube as the wizard has it right after capturing the regional report's labels:
///   Measures (level Measures): Sales, Costs, Profit
///   Periods  (level Period): FY 2026, Q1, Q2, Jan-26, Feb-26, Mar-26, Apr-26, all on the first level
///   Region   (level All Region): Company > North ("North region" as captured), South East, West
/// Its changed mark is cleared.
std::unique_ptr<Cube> reportCube();

/// The dimension's members as one line: first-level members joined by ", ", each member's children in
/// brackets after it, e.g. "Company (North, South East, West)".
QString outline(const Dimension& dimension);

/// Adds `count` members named "Item 1", "Item 2", ... to the first level of a new category dimension.
Dimension& addLargeDimension(Cube& cube, const QString& name, int count);

} // namespace quorlin
