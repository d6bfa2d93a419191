#pragma once

#include <QFile>
#include <QString>

namespace quorlin {

/// A diagnostic text file of the rule examination, written only when the "debug" setting is on: one line
/// per write, ended by a carriage return and a line feed, in the system's 8-bit encoding. The files lie
/// in the folder of the host's application file under fixed names: "step1.txt" to "step4.txt" and
/// "orderRules.txt". Nothing reads them back; they are for whoever looks into what an examination did.
class DiagnosticFile {
public:
    enum class Mode { Replace, Append };

    /// Opens nothing when `on` is false; every write is then passed over. Throws Error when the file
    /// cannot be opened, which ends the step that writes it.
    DiagnosticFile(bool on, const QString& applicationFile, const QString& fileName,
                   Mode mode = Mode::Replace);

    bool isOn() const { return m_file.isOpen(); }
    void writeLine(const QString& text);

    /// The file's path in the folder of the application file.
    static QString pathOf(const QString& applicationFile, const QString& fileName);

private:
    QFile m_file;
};

} // namespace quorlin
