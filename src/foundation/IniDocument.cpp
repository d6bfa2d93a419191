/*
 * Turns an INI file into a list of classified lines and back again. load() decodes the bytes and
 * parse() splits them; save() joins the lines and encodes them as they were found. Lookups scan
 * the lines directly, from headerOf() through endOf() to entryOf(), so there is no index to keep
 * in step with edits. Line numbers found this way hold only until a line is inserted or removed.
 */
#include "foundation/IniDocument.h"

#include "platform/system/Error.h"
#include "platform/system/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unistd.h>

#include <algorithm>

namespace quorlin {
namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// INI files written by other programs are often in an 8-bit code page; those keep their bytes as they are.
QString decode(const QByteArray& bytes, QStringConverter::Encoding& encoding, bool& byteOrderMark)
{
    // Without a byte order mark this finds nothing, and UTF-8 is tried.
    const auto marked = QStringConverter::encodingForData(bytes);
    byteOrderMark = marked.has_value();
    encoding = marked.value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    QString text = decoder(bytes);
    // Latin-1 gives each byte a character of its own, so any bytes survive a load and save. A lone
    // byte E9 is invalid UTF-8; it is read as "é" and written as E9 again.
    if (decoder.hasError()) {
        encoding = QStringConverter::Latin1;
        text = QString::fromLatin1(bytes);
    }
    return text;
}

/// Writes `bytes` over the file itself, where no new file can be made beside it. A full disk may leave
/// it cut short; false then.
bool overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncating discards the old content at once, so success has to mean that the new bytes
    // arrived: all are accepted, flush() hands them to the system, and fsync() waits until they
    // are stored.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush() && ::fsync(file.handle()) == 0;
}

} // namespace

std::optional<IniDocument> IniDocument::load(const QString& path, bool missingIsEmpty)
{
    QFile file(path);
    if (missingIsEmpty && !file.exists())
        return IniDocument();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got before an error. Without this check, half a file could be
    // taken for the whole and later saved over it.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringConverter::Encoding encoding;
    bool byteOrderMark = false;
    IniDocument document = parse(decode(bytes, encoding, byteOrderMark));
    document.m_encoding = encoding;
    document.m_byteOrderMark = byteOrderMark;
    return document;
}

IniDocument IniDocument::parse(const QString& text)
{
    IniDocument document;
    // One CR LF anywhere decides for the whole document, so a file with mixed line ends is saved
    // with CR LF throughout.
    document.m_crlf = text.contains(u"\r\n");
    QStringList lines = text.split(u'\n');
    // A closing line end leaves an empty last piece: "a=1" and LF split into "a=1" and "".
    // Dropping it keeps saves from adding a blank line each time. Empty text gives no lines at
    // all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        document.m_lines.push_back(parseLine(line));
    }
    return document;
}

bool IniDocument::save(const QString& path) const
{
    QStringEncoder encoder(m_encoding, m_byteOrderMark ? QStringConverter::Flag::WriteBom
                                                       : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder(text());
    const QFileInfo old(path);
    const bool existed = old.exists();
    // Read before the write, since afterwards the path leads to the new file.
    const QFileDevice::Permissions permissions = old.permissions();
    // A link stays a link: what is replaced is the file it leads to.
    const QString target = old.isSymLink() && existed ? old.canonicalFilePath() : path;
    // An INI file of another program may lie in a folder where only the file itself can be written.
    if (old.isFile() && !QFileInfo(QFileInfo(target).absolutePath()).isWritable())
        return overwrite(target, bytes);
    try {
        // The new file is made beside the old one and renamed over it (a save file would commit bytes cut
        // short by a full disk), and then given the old one's permissions, which the umask may have
        // narrowed.
        replaceFile(target, bytes, existed ? 0600 : 0666);
        if (existed)
            QFile::setPermissions(target, permissions);
        return true;
    } catch (const Error&) {
        return false;
    }
}

QString IniDocument::text() const
{
    const QString lineEnd = m_crlf ? "\r\n" : "\n";
    QString text;
    // The last line gets a line end too, even if the file had none there.
    for (const Line& line : m_lines)
        text += line.text + lineEnd;
    return text;
}

QStringList IniDocument::lines() const
{
    QStringList lines;
    for (const Line& line : m_lines)
        lines << line.text;
    return lines;
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Line& line : m_lines) {
        // Of "[Main]" and a later "[main]", only "Main" is listed.
        if (line.kind == Line::Kind::Header && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    }
    return names;
}

bool IniDocument::hasSection(const QString& section) const
{
    return headerOf(section).has_value();
}

// Looks at the first section of that name only, but lists repeated entries within it, where
// value() stops at the first.
std::vector<IniDocument::Entry> IniDocument::entries(const QString& section) const
{
    std::vector<Entry> entries;
    if (const auto header = headerOf(section)) {
        for (std::size_t i = *header + 1; i < endOf(*header); ++i) {
            if (m_lines[i].kind == Line::Kind::Entry)
                entries.emplace_back(m_lines[i].name, m_lines[i].value);
        }
    }
    return entries;
}

QStringList IniDocument::contentLines(const QString& section) const
{
    QStringList lines;
    if (const auto header = headerOf(section)) {
        for (std::size_t i = *header + 1; i < endOf(*header); ++i) {
            // Lines without an equals sign count here, which entries() passes over.
            const QString text = m_lines[i].text.trimmed();
            if (!text.isEmpty() && !text.startsWith(u';'))
                lines << text;
        }
    }
    return lines;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& name) const
{
    if (const auto entry = entryOf(section, name))
        return m_lines[*entry].value;
    return std::nullopt;
}

void IniDocument::setValue(const QString& section, const QString& name, const QString& value)
{
    if (const auto entry = entryOf(section, name)) {
        Line& line = m_lines[*entry];
        // Parsing the rebuilt line keeps its text, name and value in agreement. Blanks around the
        // parts are lost: "Color = red" set to "blue" becomes "Color=blue".
        line = parseLine(line.name + u'=' + value);
        return;
    }
    auto header = headerOf(section);
    if (!header) {
        m_lines.push_back(parseLine(u'[' + section + u']'));
        header = m_lines.size() - 1;
    }
    const auto at = static_cast<std::ptrdiff_t>(insertionPoint(*header));
    m_lines.insert(m_lines.begin() + at, parseLine(name + u'=' + value));
}

bool IniDocument::removeValue(const QString& section, const QString& name)
{
    bool inSection = false;
    // Whether a line goes depends on the last header seen before it. The flag is captured by
    // reference, so copies of the lambda made by the algorithm share it.
    const auto removed = std::remove_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        if (line.kind == Line::Kind::Header)
            inSection = sameName(line.name, section);
        return inSection && line.kind == Line::Kind::Entry && sameName(line.name, name);
    });
    // Compared before erase(), which makes the iterator invalid.
    const bool found = removed != m_lines.end();
    m_lines.erase(removed, m_lines.end());
    return found;
}

bool IniDocument::removeSections(const std::function<bool(const QString&)>& which)
{
    bool inSection = false;
    const auto removed = std::remove_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        if (line.kind == Line::Kind::Header)
            inSection = which(line.name);
        // True for the accepted header itself as well, so it goes together with its comments and
        // blank lines. Lines before the first header stay, as the flag starts out false.
        return inSection;
    });
    const bool found = removed != m_lines.end();
    m_lines.erase(removed, m_lines.end());
    return found;
}

IniDocument::Line IniDocument::parseLine(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        // Text after the bracket is ignored: in "[Main] x" the bracket is at 5, and the four
        // characters from 1 give "Main". Without a closing bracket, the rest of the line is the
        // name.
        return {Line::Kind::Header, text, trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed(), {}};
    }
    // The first equals sign divides the line, so "path=a=b" has the name "path" and the value
    // "a=b". Headers are dealt with above, so "[a=b]" is no entry.
    const qsizetype equals = trimmed.indexOf(u'=');
    if (trimmed.startsWith(u';') || equals < 0)
        return {Line::Kind::Other, text, {}, {}};
    return {Line::Kind::Entry, text, trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
}

std::optional<std::size_t> IniDocument::headerOf(const QString& section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Kind::Header && sameName(m_lines[i].name, section))
            return i;
    }
    return std::nullopt;
}

std::size_t IniDocument::endOf(std::size_t header) const
{
    std::size_t end = header + 1;
    while (end < m_lines.size() && m_lines[end].kind != Line::Kind::Header)
        ++end;
    return end;
}

std::optional<std::size_t> IniDocument::entryOf(const QString& section, const QString& name) const
{
    if (const auto header = headerOf(section)) {
        for (std::size_t i = *header + 1; i < endOf(*header); ++i) {
            if (m_lines[i].kind == Line::Kind::Entry && sameName(m_lines[i].name, name))
                return i;
        }
    }
    return std::nullopt;
}

// Keeps the blank lines that separate sections below a new entry. With a header at 0, an entry at
// 1, a blank at 2 and the next header at 3, the answer is 2. It never goes above the line after
// the header.
std::size_t IniDocument::insertionPoint(std::size_t header) const
{
    std::size_t at = endOf(header);
    while (at > header + 1 && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    return at;
}

} // namespace quorlin
