#pragma once

#include <QString>

namespace quorlin {

/// Where a cube's files lie: beside the host's application file, named after the cube. Every path of a
/// cube file is made here.

/// The folder of the host's application file, ending with a separator; empty for a path without one (the
/// current folder). Cube files and the autosave file lie there.
QString folderOf(const QString& applicationFile);

/// A folder setting as read, with a separator appended when it lacks one: an empty setting becomes the
/// root folder.
QString withFinalSeparator(const QString& folder);

/// The cube database, which holds the "Fact" table: the cube's name and ".OQF" in the application's folder.
/// The name is taken as it stands.
QString cubeDatabaseFile(const QString& applicationFile, const QString& cubeName);

/// The local cube file that the build writes and the client reads: the cube's name and ".cub" there.
QString localCubeFile(const QString& applicationFile, const QString& cubeName);

/// The same two files in a folder that ends with a separator.
QString cubeDatabaseFileIn(const QString& folder, const QString& cubeName);
QString localCubeFileIn(const QString& folder, const QString& cubeName);

} // namespace quorlin
