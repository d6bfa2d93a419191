#pragma once

#include <QWidget>

#include <utility>
#include <vector>

namespace quorlin {

struct WizardContext;

/// One page of the wizard, numbered 0 to 9 as the step machine counts them. The step machine calls
/// `prepare` each time the page is shown (before it is brought to the front and announced) and `leave`
/// when Next leaves it; a page that is incomplete refuses to be left by answering false, and then stays
/// on screen without being prepared again. Neither is called by anything else.
///
/// Hot tips: a page lists its controls with their help topics (1000 + 100 × page + the control's number).
/// While hot tips are on, the listed controls carry the what's-this pointer, and a handler of such a
/// control shows its topic in place of doing its work (`sendsHotTip`). The default `hotTipSet` and
/// `hotTipEnd` switch the pointer of every listed control; a page with controls that need more overrides
/// them.
class WizardPage : public QWidget {
    Q_OBJECT

public:
    using HelpTopic = std::pair<QWidget*, int>;

    WizardPage(int number, WizardContext& context, QWidget* parent = nullptr);

    int number() const { return m_number; }

    /// Called when the page is shown. Default: nothing.
    virtual void prepare() {}
    /// Called when Next leaves the page; false keeps the wizard on it. Default: true.
    virtual bool leave() { return true; }

    /// The page's controls and their help topics. Default: none.
    virtual std::vector<HelpTopic> helpTopics() const { return {}; }
    virtual void hotTipSet();
    virtual void hotTipEnd();

    /// True when `control` is in hot-tip mode; its topic has then been sent to the help window and the
    /// handler does nothing else. Panels of the page ask it too.
    bool sendsHotTip(const QWidget& control, int topic) const;
    /// For a control whose handlers do not see a plain click (a text box, a drop-down list, a list that
    /// answers only a change of entry): in hot-tip mode a press on it sends its topic and goes no further,
    /// so that the box takes no focus, the list does not open and the entry stays. A list is watched on
    /// its viewport, which takes its presses.
    void sendTopicOnPress(QWidget& control, int topic);

    /// Only the page on show has a say in the wizard's height for its width. The page stack asks every
    /// page, hidden or not, and each answer lays out all of that page's wrapped labels: asked at every
    /// change of layout, that is most of the time a page takes to show.
    int heightForWidth(int width) const override;

protected:
    WizardContext& m_context;

private:
    int m_number;
};

} // namespace quorlin
