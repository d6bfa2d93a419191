#pragma once

#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorlin {

/// The text of an INI file as its lines, so that a change rewrites one line and keeps everything else: the
/// comments, the order, the spelling of names and the file's encoding and line ends. The settings store
/// keeps both its per-user settings file and the INI files that callers name in one of these.
///
/// Section and entry names are found without regard to case. Of two sections or entries of one name, the
/// first is the one that counts, as with the system's own INI readers; lines before the first section
/// belong to none. Names and values are taken without the blanks around them.
class IniDocument {
public:
    using Entry = std::pair<QString, QString>;

    /// Reads a whole file. Nothing when it cannot be read; a file that does not exist reads as an empty
    /// document when `missingIsEmpty`.
    static std::optional<IniDocument> load(const QString& path, bool missingIsEmpty);
    static IniDocument parse(const QString& text);

    /// Writes the document in place of the file, all or nothing where the folder allows it.
    bool save(const QString& path) const;
    QString text() const;
    /// Every line as written, without its line end.
    QStringList lines() const;

    /// Every section's name once, in the spelling of its first header, in the order of the file.
    QStringList sectionNames() const;
    bool hasSection(const QString& section) const;
    /// The entries of the section, names and values as written.
    std::vector<Entry> entries(const QString& section) const;
    /// The section's lines that are neither blank nor comments, without their surrounding blanks.
    QStringList contentLines(const QString& section) const;
    /// The entry's value as written. Nothing when the section or the entry does not exist.
    std::optional<QString> value(const QString& section, const QString& name) const;

    /// Changes the entry's value, keeping its name as written; a new entry goes after the section's last
    /// line, a new section at the end of the file. Neither may hold a line break.
    void setValue(const QString& section, const QString& name, const QString& value);
    /// Removes the entry from every section of that name. False when there was none.
    bool removeValue(const QString& section, const QString& name);
    /// Removes each section whose name `which` accepts, with its lines. False when there was none.
    bool removeSections(const std::function<bool(const QString&)>& which);

private:
    struct Line {
        enum class Kind { Header, Entry, Other };
        Kind kind;
        QString text;
        /// The header's section name or the entry's name; empty for other lines.
        QString name;
        QString value;
    };

    static Line parseLine(const QString& text);
    /// The index of the section's first header; nothing when there is none.
    std::optional<std::size_t> headerOf(const QString& section) const;
    /// Where the section that starts at `header` ends: the next header, or the end of the file.
    std::size_t endOf(std::size_t header) const;
    std::optional<std::size_t> entryOf(const QString& section, const QString& name) const;
    /// After the section's last line that is not blank.
    std::size_t insertionPoint(std::size_t header) const;

    std::vector<Line> m_lines;
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    bool m_byteOrderMark = false;
    bool m_crlf = false;
};

} // namespace quorlin
