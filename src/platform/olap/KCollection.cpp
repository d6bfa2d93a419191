/*
 * Raises the lookup errors for the collection template and compares names for it, stripping
 * brackets before taking the cube space's key.
 */
#include "platform/olap/KCollection.h"

#include "platform/cube/MemberPath.h"
#include "platform/olap/CubeSpace.h"
#include "platform/system/Error.h"

namespace quorlin::kclient {
namespace {

const QString kSource = QStringLiteral("Local cube client");

// Only a single name is unwrapped. Text that does not split, or a path of several names, is
// compared as written.
QString bare(const QString& name)
{
    const auto names = splitPath(name);
    return names && names->size() == 1 ? names->first() : name;
}

} // namespace

void throwOutOfRange(int index, int count)
{
    throw Error(kSource, QStringLiteral("There is no item %1 in a list of %2.").arg(index).arg(count));
}

void throwUnknownName(const QString& name)
{
    throw Error(kSource, QStringLiteral("There is no item called %1.").arg(name));
}

bool sameName(const QString& a, const QString& b)
{
    return CubeSpace::nameKey(bare(a)) == CubeSpace::nameKey(bare(b));
}

} // namespace quorlin::kclient
