#pragma once

#include "platform/olap/CubeBuilder.h"

#include <QString>

namespace quorlin {

class Cube;

/// What every build of a cube shares: a builder aimed at the cube's files, the test whether another
/// process holds them, and the diagnostic file of a failed build. The files are the cube's name with
/// ".cub" and ".OQF" in the folder of the host's application file (see `CubeFiles.h`).

/// The engine that the builder is told of: its own.
inline constexpr char kCubeProvider[] = "local";

/// A builder for `cube`, which must outlive its runs, writing the cube's local cube file and cube
/// database; `debugMode` has it log each run.
CubeBuilder builderForCube(const Cube& cube, const QString& applicationFile, bool debugMode);

/// The cube's local cube file, or else its cube database, when another process holds it (a lock of either
/// kind); empty when neither is held. A held cube is neither rebuilt nor removed. Files that do not exist,
/// or that this process cannot open, are held by nobody that it could tell of (see `FileLock::isHeld`).
QString heldCubeFile(const QString& applicationFile, const QString& cubeName);

/// The diagnostic file of a failed build, "cubeErr.txt" in the application's folder.
QString buildErrorFile(const QString& applicationFile);

/// Replaces the diagnostic file by the builder's error text and a line end. A file that cannot be written
/// is passed over: it is a diagnostic, not the build's.
void writeBuildErrorFile(const QString& applicationFile, const QString& errorText);

} // namespace quorlin
