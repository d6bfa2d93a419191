#include "foundation/CubeFiles.h"

#include "foundation/SplitLine.h"

#include <QDir>

namespace quorlin {

QString folderOf(const QString& applicationFile)
{
    const QString separator = QString(QDir::separator());
    const QStringList fields = splitLine(QDir::toNativeSeparators(applicationFile), separator);
    QString folder;
    for (qsizetype i = 0; i + 1 < fields.size(); ++i)
        folder += fields[i] + separator;
    return folder;
}

QString withFinalSeparator(const QString& folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

QString cubeDatabaseFile(const QString& applicationFile, const QString& cubeName)
{
    return folderOf(applicationFile) + cubeName + QStringLiteral(".OQF");
}

QString localCubeFile(const QString& applicationFile, const QString& cubeName)
{
    return folderOf(applicationFile) + cubeName + QStringLiteral(".cub");
}

} // namespace quorlin
