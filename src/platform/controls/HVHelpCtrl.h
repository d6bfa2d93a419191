#pragma once

#include "platform/controls/HelpTopics.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace quorlin {

/// The help control: shows one help topic at a time from its help file, offers hot tips, and closes. It
/// knows nothing of the program that holds it: the holder says which wizard and step it serves
/// (`setWizard`, `setStep`), which topic to show (`setHtTag`), and answers its two signals.
///
/// What shows: the guide of the wizard and step served, when either changes to a new value or "Contents" is
/// pressed; the topic last written to `htTag`, each time it is written, also again with the same number. A
/// number that the help file lacks shows a line saying so.
class HVHelpCtrl : public QWidget {
    Q_OBJECT

public:
    explicit HVHelpCtrl(QWidget* parent = nullptr);

    /// Reads the topics from this file (see HelpTopics); a file that cannot be read leaves none.
    void setHelpFile(const QString& path);
    const HelpTopics& topics() const { return m_topics; }

    int wizard() const { return m_wizard; }
    void setWizard(int wizard);
    int step() const { return m_step; }
    void setStep(int step);
    /// The topic last asked for; 0 before any.
    int htTag() const { return m_htTag; }
    void setHtTag(int topic);

    /// What the control shows now: the topic's number (0 for a guide), its title and whole text. The text
    /// is empty when the help file has no such topic.
    int shownTopic() const { return m_shownTopic; }
    QString shownTitle() const { return m_shownTitle; }
    QString shownText() const { return m_shownText; }

    QLabel* lblHotTips;
    QTextBrowser* txtTopic;
    QPushButton* butContents;
    QPushButton* butHotTips;
    QPushButton* butClose;

signals:
    /// The user asks for hot tips on the wizard's current page.
    void hotTipCalled(int wizard, int step);
    /// The user closed help; `result` is always true.
    void wizardResult(bool result);

private:
    void showGuide();
    void showTopic(int number, const HelpTopic* topic);

    HelpTopics m_topics;
    int m_wizard = 0;
    int m_step = 0;
    int m_htTag = 0;
    int m_shownTopic = 0;
    QString m_shownTitle;
    QString m_shownText;
};

} // namespace quorlin
