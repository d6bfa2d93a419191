/*
 * Derives a cube's two file paths from the application file and the cube's name, and uses the same
 * pair to aim a builder and to test for locks. A caller can therefore ask about the very files
 * that its build will write.
 */
#include "build/CubeBuildFiles.h"

#include "foundation/CubeFiles.h"
#include "platform/cube/Cube.h"
#include "platform/system/Error.h"
#include "platform/system/FileLock.h"
#include "platform/system/FileReplacement.h"

namespace quorlin {

CubeBuilder builderForCube(const Cube& cube, const QString& applicationFile, bool debugMode)
{
    CubeBuilder builder;
    builder.setDebugMode(debugMode);
    builder.setCubeFile(localCubeFile(applicationFile, cube.name()));
    builder.setDatabaseFile(cubeDatabaseFile(applicationFile, cube.name()));
    builder.setCube(&cube);
    builder.setProvider(QString::fromLatin1(kCubeProvider));
    return builder;
}

QString heldCubeFile(const QString& applicationFile, const QString& cubeName)
{
    // The local cube file comes first, so it is the one named when both are held.
    for (const QString& file :
         {localCubeFile(applicationFile, cubeName), cubeDatabaseFile(applicationFile, cubeName)})
        if (FileLock::isHeld(file))
            return file;
    return {};
}

QString buildErrorFile(const QString& applicationFile)
{
    return folderOf(applicationFile) + QStringLiteral("cubeErr.txt");
}

void writeBuildErrorFile(const QString& applicationFile, const QString& errorText)
{
    // Whole or not at all: a save file would commit the part of the bytes that a full disk took.
    try {
        // Callers write this before they return or look for the fault, so an Error let out here
        // would cost them that result.
        replaceFile(buildErrorFile(applicationFile), (errorText + u'\n').toUtf8(), 0666);
    } catch (const Error&) {
    }
}

} // namespace quorlin
