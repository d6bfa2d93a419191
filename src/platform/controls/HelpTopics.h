#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <utility>

namespace quorlin {

/// One page of help: a title and its paragraphs. A paragraph whose first line starts with "- " is a list,
/// one item a line.
struct HelpTopic {
    QString title;
    QStringList paragraphs;

    /// The topic as rich text for a text browser: the title as a heading, the paragraphs and lists below.
    QString html() const;
    /// The title and paragraphs as plain text, a blank line between them.
    QString plainText() const;
};

/// The topics of a help file, which is plain text that a writer edits:
///
///     # A line starting with "#" is a comment.
///     == 1302 Measure description
///     What the control does, in a few sentences.
///
///     A blank line starts a new paragraph.
///     == guide 5.1 Building a cube
///     - a line starting with "- " is an item of a list
///
/// A line starting with "==" begins a topic: its key, then its title. The key is the topic's number, or
/// "guide" followed by a wizard and a step number for the guide that help opens on for that wizard and
/// step. Lines before the first topic, and a topic whose key cannot be read, are ignored; a key given twice
/// keeps its first topic.
class HelpTopics {
public:
    HelpTopics() = default;
    /// Reads the file; one that cannot be read gives no topics.
    static HelpTopics fromFile(const QString& path);
    static HelpTopics fromText(const QString& text);

    /// Null when the file has no such topic.
    const HelpTopic* topic(int number) const;
    const HelpTopic* guide(int wizard, int step) const;
    int topicCount() const { return int(m_topics.size()); }

private:
    std::map<int, HelpTopic> m_topics;
    std::map<std::pair<int, int>, HelpTopic> m_guides;
};

} // namespace quorlin
