#pragma once

#include <QElapsedTimer>
#include <QString>

namespace quorlin {

/// Where a rule examination shows how far it has come: the rules page's progress tree, or a test. The tree
/// has a root line and below it one line for each examined sheet and each pass, and a result line. Lines
/// are numbered from 0 in the order they were added.
class ExaminationProgress {
public:
    virtual ~ExaminationProgress() = default;

    /// Empties the tree and shows the root line with this text.
    virtual void begin(const QString& rootText) = 0;
    /// Adds a line below the root, scrolled into view and selected, and gives its number.
    virtual int addLine(const QString& text) = 0;
    /// Rewrites a line; called only when its text changes.
    virtual void setLineText(int line, const QString& text) = 0;
    /// Lets pending events run once, so that the tree repaints.
    virtual void letEventsRun() = 0;
};

/// A progress line that counts up to 100 percent in equal steps, one per item handled. Its text is the
/// prefix, the whole percentage and "%", and then the suffix; the line is rewritten only when that text
/// changes, and for a suffix alone that changes (a count that grows with every item) at most about every
/// 20 ms, since rewriting a line lays out the tree. The share is summed in single precision, as the texts
/// have always shown it.
class PercentLine {
public:
    /// Adds the line at 0% and lets events run once. `items` may be 0: the line then stays at 0%.
    PercentLine(ExaminationProgress& progress, const QString& prefix, qsizetype items);

    /// The number of items, when it is known only after the line was shown.
    void setItems(qsizetype items);
    /// `count` more items are handled: the share grows by `count` steps at once.
    void step(qsizetype count = 1, const QString& suffix = {});
    /// Shows exactly 100%.
    void complete(const QString& suffix = {});

private:
    void show(const QString& text);

    ExaminationProgress& m_progress;
    QString m_prefix;
    int m_line;
    float m_step;
    float m_percent = 0;
    long m_shownPercent = 0;
    QString m_text;
    QElapsedTimer m_sinceShown;
};

} // namespace quorlin
