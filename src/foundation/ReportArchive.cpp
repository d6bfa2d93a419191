/*
 * Names a report's archive, lists its members and moves finished files, leaving the packing itself
 * to the callers.
 */
#include "foundation/ReportArchive.h"

#include "foundation/CrashFiles.h"
#include "foundation/Files.h"
#include "platform/system/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorlin {

QString newArchivePath()
{
    const QString temporary = getATempFileName();
    QFile::remove(temporary);
    const QFileInfo name(temporary);
    // Only the last extension is replaced: a name such as a.b.tmp becomes a.b.zip.
    return name.dir().filePath(name.completeBaseName() + ".zip");
}

QStringList reportFiles(const CrashFiles& files, bool attachSupportingFiles, bool attachScreen)
{
    QStringList members;
    if (attachSupportingFiles && fileExists(files.settingsFile()))
        members << files.settingsFile();
    if (attachScreen && fileExists(files.screenShot()))
        members << files.screenShot();
    return members;
}

QString moveIntoFolder(const QString& file, const QString& folder)
{
    const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
    QFile moving(file);
    // QFile's rename does not overwrite, so a file of the same name already in the folder ends in
    // the error. Where a plain rename is impossible, it copies and then removes the source.
    if (!moving.rename(target))
        throw Error("moveIntoFolder",
                    QString("%1 cannot be moved into %2: %3").arg(file, folder, moving.errorString()));
    return target;
}

} // namespace quorlin
