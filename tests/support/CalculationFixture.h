/*
 * Builds a calculated cell in one call for tests that need a cube with calculations.
 */
#pragma once

#include "platform/cube/Cube.h"

#include <QStringList>

#include <memory>

namespace quorlin {

/// Adds a calculated cell that pins the members at `pins` ("[Dimension].[Member]").
inline CalculatedCell* addCalculation(Cube& cube, const QString& name, const QString& formula,
                                      const QStringList& pins, int solveOrder, bool enabled = true)
{
    auto cell = std::make_unique<CalculatedCell>(&cube);
    cell->setName(name);
    cell->setSolveOrder(solveOrder);
    cell->setEnabled(enabled);
    for (const QString& path : pins) {
        // Each path must name an existing member, as its dimension is read right away.
        Member* pinned = cube.memberByPath(path);
        cell->setSubCubeMember(pinned->dimension(), pinned);
    }
    cell->setFormula(formula);
    // The cube takes the cell over; callers get a plain pointer to it.
    return cube.addCalculatedCell(std::move(cell));
}

} // namespace quorlin
