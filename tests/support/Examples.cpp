/*
 * Finds example files below the folder compiled in as EXAMPLES_FOLDER.
 */
#include "support/Examples.h"

namespace quorlin {

QString examplePath(const QString& fileName)
{
    return QStringLiteral(EXAMPLES_FOLDER "/") + fileName;
}

} // namespace quorlin
