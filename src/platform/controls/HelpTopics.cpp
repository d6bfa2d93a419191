/*
 * Turns the text of a help file into topics that can be looked up, and renders a topic as HTML or
 * plain text. fromText() walks the lines once, gathering a paragraph and a topic until a header, a
 * blank line or the end closes them; fromFile() feeds it a file's content. A paragraph is stored
 * as one string with line feeds between its lines, and rendering tells a list by its first line
 * again. Numbered topics and guides lie in separate maps, so their keys cannot clash.
 */
#include "platform/controls/HelpTopics.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace quorlin {

namespace {

bool isListItem(const QString& line)
{
    return line.startsWith(QLatin1String("- "));
}

/// The paragraph's lines, a list's items without their dashes.
QStringList linesOf(const QString& paragraph)
{
    // The split strips nothing: an item keeps its "- ", which html() cuts off with mid(2) and
    // flowed() leaves in place. Even an empty paragraph yields one line, so callers may use
    // first().
    return paragraph.split(QLatin1Char('\n'));
}

/// A paragraph's text as it reads: a list item a line, other lines joined by blanks.
QString flowed(const QString& paragraph)
{
    const QStringList lines = linesOf(paragraph);
    return isListItem(lines.first()) ? lines.join(QLatin1Char('\n')) : lines.join(QLatin1Char(' '));
}

struct TopicKey {
    bool isGuide = false;
    int number = 0;
    int wizard = 0;
    int step = 0;
    QString title;
};

/// The key and title of a line "== KEY Title"; nothing when the key cannot be read.
std::optional<TopicKey> readHeader(const QString& line)
{
    static const QRegularExpression topicLine(QStringLiteral("^==\\s*(\\d+)\\s*(.*)$"));
    static const QRegularExpression guideLine(QStringLiteral("^==\\s*guide\\s+(\\d+)\\.(\\d+)\\s*(.*)$"));
    TopicKey key;
    // "== 1302 Measure description" gives number 1302; "== guide 5.1 Building a cube" gives wizard
    // 5 and step 1. After the "==" and any blanks comes either a digit or the word "guide", so the
    // two patterns cannot match the same line.
    if (const auto match = topicLine.match(line); match.hasMatch()) {
        key.number = match.captured(1).toInt();
        key.title = match.captured(2).trimmed();
        return key;
    }
    if (const auto match = guideLine.match(line); match.hasMatch()) {
        key.isGuide = true;
        key.wizard = match.captured(1).toInt();
        key.step = match.captured(2).toInt();
        key.title = match.captured(3).trimmed();
        return key;
    }
    return std::nullopt;
}

} // namespace

QString HelpTopic::html() const
{
    QString html = QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped());
    for (const QString& paragraph : paragraphs) {
        const QStringList lines = linesOf(paragraph);
        if (isListItem(lines.first())) {
            html += QStringLiteral("<ul>");
            for (const QString& item : lines)
                html += QStringLiteral("<li>%1</li>").arg(item.mid(2).toHtmlEscaped());
            html += QStringLiteral("</ul>");
        } else {
            html += QStringLiteral("<p>%1</p>").arg(flowed(paragraph).toHtmlEscaped());
        }
    }
    return html;
}

QString HelpTopic::plainText() const
{
    QStringList parts{title};
    for (const QString& paragraph : paragraphs)
        parts << flowed(paragraph);
    return parts.join(QStringLiteral("\n\n"));
}

HelpTopics HelpTopics::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

HelpTopics HelpTopics::fromText(const QString& text)
{
    HelpTopics topics;
    std::optional<TopicKey> key;
    HelpTopic current;
    QStringList paragraph;
    auto endParagraph = [&] {
        if (!paragraph.isEmpty())
            current.paragraphs << paragraph.join(QLatin1Char('\n'));
        paragraph.clear();
    };
    auto endTopic = [&] {
        endParagraph();
        if (key && key->isGuide)
            topics.m_guides.try_emplace({key->wizard, key->step}, std::move(current));
        else if (key)
            topics.m_topics.try_emplace(key->number, std::move(current));
        current = {};
    };

    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // A comment line is skipped before the test for a blank line, so one in the middle of a
        // paragraph does not split it.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("=="))) {
            endTopic();
            // When the key cannot be read, the lines that follow still gather in `current`, and
            // the next endTopic() drops them because `key` is empty.
            key = readHeader(line);
            if (key)
                current.title = key->title;
        } else if (line.isEmpty()) {
            endParagraph();
        } else {
            // A list right after a sentence, or a sentence right after a list, is a paragraph of its own.
            if (!paragraph.isEmpty() && isListItem(line) != isListItem(paragraph.first()))
                endParagraph();
            paragraph << line;
        }
    }
    // No header follows the last topic, so it is stored here.
    endTopic();
    return topics;
}

const HelpTopic* HelpTopics::topic(int number) const
{
    // The result points into this object's map, so it must not be used after this object is gone.
    const auto found = m_topics.find(number);
    return found == m_topics.end() ? nullptr : &found->second;
}

const HelpTopic* HelpTopics::guide(int wizard, int step) const
{
    const auto found = m_guides.find({wizard, step});
    return found == m_guides.end() ? nullptr : &found->second;
}

} // namespace quorlin
