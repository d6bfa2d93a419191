#include "platform/olap/KCubeData.h"

namespace quorlin {

KCubeData::KCubeData(LocalCube localCube) : cube(std::move(localCube))
{
    // A file need not number its members dimension by dimension, so the dimension order is made here.
    for (int dimension = 0; dimension < cube.space.dimensionCount(); ++dimension)
        for (MemberId member = 0; member < cube.space.memberCount(); ++member)
            if (cube.space.member(member).dimension == dimension &&
                !memberByCaption.contains(cube.caption(member)))
                memberByCaption.insert(cube.caption(member), member);
}

} // namespace quorlin
