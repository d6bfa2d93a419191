/*
 * Copies a cube by writing its definition to bytes and reading them back under the same name;
 * calculations are removed from the copy alone.
 */
#include "build/CubeCopy.h"

#include "platform/cube/Cube.h"
#include "platform/cube/CubeFile.h"

namespace quorlin {

std::unique_ptr<Cube> copyOfCube(const Cube& cube)
{
    return readCubeDefinition(cubeDefinitionBytes(cube, CubeFileKind::StoreExtract), cube.name());
}

std::unique_ptr<Cube> copyWithoutCalculations(const Cube& cube)
{
    std::unique_ptr<Cube> copy = copyOfCube(cube);
    copy->removeAllCalculatedCells();
    return copy;
}

} // namespace quorlin
