/*
 * Builds the help pane and turns a wizard and step, or a topic number, into the text on show. A
 * change of wizard or step and the contents button go through showGuide, a requested topic through
 * setHtTag. Both end in showTopic, which updates the browser together with the stored number,
 * title and text, so the getters match the screen.
 */
#include "platform/controls/HVHelpCtrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quorlin {

HVHelpCtrl::HVHelpCtrl(QWidget* parent)
    : QWidget(parent),
      lblHotTips(new QLabel(tr("Hot tips are on: click a control on the wizard's page to read here what it "
                               "does. Close help to switch them off."))),
      txtTopic(new QTextBrowser),
      butContents(new QPushButton(tr("&Contents"))),
      butHotTips(new QPushButton(tr("&Hot Tips"))),
      butClose(new QPushButton(tr("Close")))
{
    lblHotTips->setObjectName("lblHotTips");
    lblHotTips->setWordWrap(true);
    lblHotTips->hide();
    txtTopic->setObjectName("txtTopic");
    // A clicked link must not load another page into the browser, or the stored title and text
    // would no longer match what is shown.
    txtTopic->setOpenLinks(false);
    butContents->setObjectName("butContents");
    butContents->setToolTip(tr("Show the guide to the whole wizard"));
    butHotTips->setObjectName("butHotTips");
    butHotTips->setToolTip(tr("Click a control of the wizard's page to see what it does"));
    butClose->setObjectName("butClose");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butContents);
    buttons->addWidget(butHotTips);
    buttons->addStretch();
    buttons->addWidget(butClose);
    // The widgets were made without a parent; this layout, once it holds them, makes them children
    // of the control, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtTopic, 1);
    layout->addWidget(lblHotTips);
    layout->addLayout(buttons);

    connect(butContents, &QPushButton::clicked, this, &HVHelpCtrl::showGuide);
    connect(butHotTips, &QPushButton::clicked, this, [this] {
        lblHotTips->show();
        emit hotTipCalled(m_wizard, m_step);
    });
    connect(butClose, &QPushButton::clicked, this, [this] {
        lblHotTips->hide();
        emit wizardResult(true);
    });
}

// Only the lookup table is replaced; the text on show stays until the next guide or topic is asked
// for.
void HVHelpCtrl::setHelpFile(const QString& path)
{
    m_topics = HelpTopics::fromFile(path);
}

void HVHelpCtrl::setWizard(int wizard)
{
    if (wizard == m_wizard)
        return;
    m_wizard = wizard;
    showGuide();
}

void HVHelpCtrl::setStep(int step)
{
    if (step == m_step)
        return;
    m_step = step;
    showGuide();
}

// There is no test for an unchanged number because showGuide leaves m_htTag alone. After topic
// 1905 and then the contents button, m_htTag is still 1905 while a guide is on show, and asking
// for 1905 again has to bring the topic back.
void HVHelpCtrl::setHtTag(int topic)
{
    m_htTag = topic;
    showTopic(topic, m_topics.topic(topic));
}

void HVHelpCtrl::showGuide()
{
    showTopic(0, m_topics.guide(m_wizard, m_step));
}

// A null topic means that the lookup found nothing; number 0 then selects the wording for a guide.
// The pointer is used only during the call, since title and text are kept as copies.
void HVHelpCtrl::showTopic(int number, const HelpTopic* topic)
{
    m_shownTopic = number;
    if (topic) {
        m_shownTitle = topic->title;
        m_shownText = topic->plainText();
        txtTopic->setHtml(topic->html());
        return;
    }
    m_shownTitle.clear();
    m_shownText.clear();
    txtTopic->setHtml(number == 0 ? tr("<p>There is no guide to this wizard.</p>")
                                  : tr("<p>There is no help on this item (topic %1).</p>").arg(number));
}

} // namespace quorlin
