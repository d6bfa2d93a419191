/*
 * Joins dimension name and caption: Periods and May give [Periods].[May].
 */
#include "platform/olap/KMember.h"

namespace quorlin {

QString KMember::uniqueName() const
{
    return QStringLiteral("[%1].[%2]").arg(m_cube->cube.space.dimension(dimensionIndex()).name, caption());
}

} // namespace quorlin
