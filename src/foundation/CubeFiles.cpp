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
    return cubeDatabaseFileIn(folderOf(applicationFile), cubeName);
}

QString localCubeFile(const QString& applicationFile, const QString& cubeName)
{
    return localCubeFileIn(folderOf(applicationFile), cubeName);
}

QString cubeDatabaseFileIn(const QString& folder, const QString& cubeName)
{
    return folder + cubeName + QStringLiteral(".OQF");
}

QString localCubeFileIn(const QString& folder, const QString& cubeName)
{
    return folder + cubeName + QStringLiteral(".cub");
}

} // namespace quorlin
