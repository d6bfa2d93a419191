#include "foundation/Files.h"

#include "foundation/CubeFiles.h"
#include "platform/system/Error.h"
#include "platform/system/FileLock.h"
#include "platform/system/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace quorlin {

QString getATempFileName()
{
    QTemporaryFile file(QDir(QDir::tempPath()).filePath("oqtXXXXXX.tmp"));
    file.setAutoRemove(false);
    // QTemporaryFile creates the file for its owner only.
    if (!file.open())
        throw Error(
            "getATempFileName",
            QString("No temporary file can be made in %1: %2").arg(QDir::tempPath(), file.errorString()));
    return file.fileName();
}

bool fileExists(const QString& filename)
{
    return !filename.isEmpty() && QFileInfo(filename).isFile();
}

/// The cube client and the builder lock the local cube file while they use it, so a lock held by anyone
/// means that the file cannot be replaced now.
bool checkIfCubeIsOpen(const QString& app, const QString& cubeName, Prompts& prompts)
{
    const QString file = localCubeFile(app, cubeName);
    if (!fileExists(file) || !FileLock::isHeld(file))
        return false;
    prompts.error("This cube is being held open by another process.  You will not be able to build the cube "
                  "until you close the other process",
                  "Warning");
    return true;
}

} // namespace quorlin
