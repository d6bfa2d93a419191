#pragma once

#include <QString>

namespace quorlin {

/// The path of a file in the project's examples folder.
QString examplePath(const QString& fileName);

} // namespace quorlin
