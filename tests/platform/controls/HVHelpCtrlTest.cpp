/*
 * Checks how help topics are read from plain text and how the help control picks the one to show.
 * Both tests use the same text: the first parses it in memory, the second writes it to a temporary
 * file and loads that, then follows the shown topic as wizard, step and topic number change.
 */
#include "platform/controls/HVHelpCtrl.h"

#include "support/Printers.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// Holds the awkward cases too: lines before any heading, a heading without a space after the
// signs, a repeated number and a heading without a number.
const char* const helpText = R"(# a note for writers
lines before the first topic are ignored
== guide 5.1 The whole job
First sentence,
second line of the same paragraph.

Steps:
- define
- build
==1302   Measure description
Describes the measure.
== 1302 A second topic of that number
Ignored.
== topic without a number
Ignored too.
)";

TEST(HelpTopicsTest, TopicsAreReadFromPlainTextWithParagraphsListsAndComments)
{
    const HelpTopics topics = HelpTopics::fromText(helpText);
    // Guides are not counted here. Of the two topics numbered 1302 the first is kept, so the count
    // is 1.
    EXPECT_EQ(topics.topicCount(), 1);
    const HelpTopic* guide = topics.guide(5, 1);
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->title, "The whole job");
    EXPECT_EQ(
        guide->plainText(),
        "The whole job\n\nFirst sentence, second line of the same paragraph.\n\nSteps:\n\n- define\n- build");
    EXPECT_EQ(guide->html(), "<h3>The whole job</h3><p>First sentence, second line of the same paragraph.</p>"
                             "<p>Steps:</p><ul><li>define</li><li>build</li></ul>");
    ASSERT_TRUE(topics.topic(1302));
    EXPECT_EQ(topics.topic(1302)->plainText(), "Measure description\n\nDescribes the measure.");
    EXPECT_FALSE(topics.guide(5, 2));
    EXPECT_FALSE(topics.topic(1303));
    EXPECT_EQ(HelpTopics::fromFile("/no/such/file").topicCount(), 0);
}

TEST(HVHelpCtrlTest, ShowsTheGuideOfItsWizardAndStepOrTheTopicAskedForAndRaisesItsTwoSignals)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("help.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(helpText);
    // Closing flushes the text to disk before the control reads it.
    file.close();
    HVHelpCtrl help;
    help.setHelpFile(file.fileName());
    QSignalSpy hotTips(&help, &HVHelpCtrl::hotTipCalled);
    QSignalSpy closed(&help, &HVHelpCtrl::wizardResult);

    help.setWizard(5);
    EXPECT_TRUE(help.shownText().isEmpty()) << "no guide for step 0";
    help.setStep(1);
    EXPECT_EQ(help.shownTitle(), "The whole job");
    help.setHtTag(1302);
    EXPECT_EQ(help.shownTopic(), 1302);
    EXPECT_EQ(help.shownTitle(), "Measure description");
    help.setStep(1);
    EXPECT_EQ(help.shownTopic(), 1302) << "the same step keeps the topic";
    help.setHtTag(1999);
    // An unknown number still becomes the shown topic, with a notice naming it in the browser
    // while `shownText` stays empty.
    EXPECT_EQ(help.shownTopic(), 1999);
    EXPECT_TRUE(help.shownText().isEmpty());
    EXPECT_TRUE(help.txtTopic->toPlainText().contains("1999"));
    QTest::mouseClick(help.butContents, Qt::LeftButton);
    // Topic 0 means that the guide of the current step is shown.
    EXPECT_EQ(help.shownTopic(), 0);
    EXPECT_EQ(help.shownTitle(), "The whole job");

    QTest::mouseClick(help.butHotTips, Qt::LeftButton);
    ASSERT_EQ(hotTips.count(), 1);
    EXPECT_EQ(hotTips[0], (QVariantList{5, 1}));
    QTest::mouseClick(help.butClose, Qt::LeftButton);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed[0][0], true);
}

} // namespace
} // namespace quorlin
