#include "rules/DiagnosticFile.h"

#include "foundation/CubeFiles.h"
#include "platform/system/Error.h"

namespace quorlin {

DiagnosticFile::DiagnosticFile(bool on, const QString& applicationFile, const QString& fileName, Mode mode)
{
    if (!on)
        return;
    m_file.setFileName(pathOf(applicationFile, fileName));
    const auto openMode =
        QIODevice::WriteOnly | (mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate);
    if (!m_file.open(openMode))
        throw Error(
            "DiagnosticFile",
            QString("The file %1 cannot be written: %2").arg(m_file.fileName(), m_file.errorString()));
}

void DiagnosticFile::writeLine(const QString& text)
{
    if (m_file.isOpen())
        m_file.write((text + QStringLiteral("\r\n")).toLocal8Bit());
}

QString DiagnosticFile::pathOf(const QString& applicationFile, const QString& fileName)
{
    return folderOf(applicationFile) + fileName;
}

} // namespace quorlin
