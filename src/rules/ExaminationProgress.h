#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cmath>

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
    /// The chosen sheet of this index, from 0, is now active and about to be examined.
    virtual void examiningSheet(int /*chosenIndex*/) {}

    /// Lets pending events run once, so that the tree repaints.
    void letEventsRun();
    /// The same, when events last ran about 20 ms ago or more: the lines of a long examination, each of
    /// a few milliseconds, would otherwise repaint the tree at every line.
    void letEventsRunWhenDue();

private:
    virtual void runEvents() = 0;

    QElapsedTimer m_sinceEvents;
};

/// A progress line that counts up to 100 percent in equal steps, one per item handled. Its text is the
/// prefix, the whole percentage and "%", and then the suffix. The line is rewritten only when that text
/// changes, and at most about every 20 ms, since rewriting a line lays out the tree; a text held back
/// is shown by `complete`, or when the line goes. While items are handled it lets events run when they are
/// due, so that the window repaints during a long pass. The share is summed in single precision, as
/// the texts have always shown it.
class PercentLine {
public:
    /// Adds the line at 0% and lets events run when they are due. `items` may be 0: the line then stays
    /// at 0%.
    PercentLine(ExaminationProgress& progress, const QString& prefix, qsizetype items);
    /// Shows the share reached, when the last steps were held back.
    ~PercentLine();
    PercentLine(const PercentLine&) = delete;
    PercentLine& operator=(const PercentLine&) = delete;

    /// The number of items, when it is known only after the line was shown.
    void setItems(qsizetype items);
    /// `count` more items are handled: the share grows by `count` steps at once.
    void step(qsizetype count = 1, const QString& suffix = {});
    /// The same, for a suffix that costs something to make: `makeSuffix` is called only when the line is
    /// to be rewritten.
    template <typename MakeSuffix>
    void stepWith(qsizetype count, MakeSuffix&& makeSuffix)
    {
        if (advance(count))
            show(m_prefix + QString::number(std::lround(m_percent)) + u'%' + makeSuffix());
        m_progress.letEventsRunWhenDue();
    }
    /// Shows exactly 100%.
    void complete(const QString& suffix = {});

private:
    /// Adds the steps; whether the line is to be rewritten.
    bool advance(qsizetype count);
    void show(const QString& text);

    ExaminationProgress& m_progress;
    QString m_prefix;
    int m_line;
    float m_step;
    float m_percent = 0;
    /// Steps were made since the line was last shown.
    bool m_pending = false;
    /// The last suffix given to `step` while the line was held back.
    QString m_suffix;
    QString m_text;
    QElapsedTimer m_sinceShown;
};

} // namespace quorlin
