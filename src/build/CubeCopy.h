#pragma once

#include <memory>

namespace quorlin {

class Cube;

/// A copy of the definition, made through its file form, so that a build can switch calculated cells off
/// or leave them out without touching the cube that the wizard edits. It has the cube's name, and so names
/// the same files. Throws Error when the definition cannot be written or read back.
std::unique_ptr<Cube> copyOfCube(const Cube& cube);

/// The copy without any calculated cell: the data check compares the figures alone, while the definition
/// keeps its calculations.
std::unique_ptr<Cube> copyWithoutCalculations(const Cube& cube);

} // namespace quorlin
