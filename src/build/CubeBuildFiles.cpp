#include "build/CubeBuildFiles.h"

#include "foundation/CubeFiles.h"
#include "platform/cube/Cube.h"
#include "platform/system/FileLock.h"

#include <QSaveFile>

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
    // A save file commits whatever part of the bytes a full disk took, so a short write is cancelled.
    const QByteArray bytes = (errorText + u'\n').toUtf8();
    QSaveFile file(buildErrorFile(applicationFile));
    if (file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(bytes) == bytes.size())
        file.commit();
    else
        file.cancelWriting();
}

} // namespace quorlin
