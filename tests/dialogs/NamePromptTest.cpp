#include "dialogs/NamePrompt.h"

#include "DialogFixture.h"
#include "foundation/IllegalCharacters.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace quorlin {
namespace {

using NamePromptTest = DialogFixture;

/// Types `text` into a fresh prompt of the kind and presses OK.
struct Typed {
    NameKind kind;
    QString text;
    /// The prompt hid itself with this name; nothing when it stayed open.
    std::optional<QString> newName;
    /// The one message shown, as "title|text"; empty for none.
    QString message;
};

TEST_F(NamePromptTest, OkAcceptsRefusesOrIgnoresTheTypedNameAsTheKindOfPromptDemands)
{
    const QString cubeIllegal =
        "The cube name must not contain any of the following characters\r\n" + illegalCharacters();
    const std::vector<Typed> cases{
        {NameKind::Level, "Region", "Region", {}},
        {NameKind::Level, "  North Region ", "  North Region ", {}},
        {NameKind::Level, "   ", std::nullopt, {}},
        {NameKind::Level, "", std::nullopt, {}},
        {NameKind::Level, "Q1-Q2 (est.)", std::nullopt,
         "|Q1-Q2 (est.) is not a valid name. It contains illegal characters (-(.))"},
        {NameKind::Dimension, " Product ", " Product ", {}},
        {NameKind::Dimension, "   ", std::nullopt, {}},
        {NameKind::Dimension, "Sales/Returns ¦ 2024", "Sales_Returns _ 2024",
         "Error|Sales/Returns ¦ 2024 is not a valid name. Illegal characters will be replaced by an "
         "underscore (_)"},
        {NameKind::Cube, "Budget 2025", "Budget 2025", {}},
        {NameKind::Cube, QString(24, 'x'), QString(24, 'x'), {}},
        {NameKind::Cube, QString(25, 'x'), std::nullopt,
         "Error|The cube name must be shorter that 24 characters."},
        {NameKind::Cube, "Untitled", std::nullopt, "Error|Please give this cube a meaningful name"},
        {NameKind::Cube, "Sales.2025", std::nullopt, "Error|" + cubeIllegal},
        {NameKind::Cube, "", "", {}},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        NamePrompt prompt(c.kind, state, prompts);
        prompt.show();
        QTest::keyClicks(prompt.txtInput, c.text);
        QTest::mouseClick(prompt.butOK, Qt::LeftButton);

        EXPECT_EQ(prompt.isVisible(), !c.newName.has_value());
        EXPECT_EQ(prompt.newName, c.newName.value_or(QString()));
        EXPECT_EQ(prompt.txtInput->text(), c.text) << "the typed text stays for correction";
        QStringList shown;
        for (const Message& message : prompts.messages) {
            EXPECT_EQ(message.kind, Message::Kind::Error);
            shown << message.title + '|' + message.text;
        }
        prompts.messages.clear();
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(NamePromptTest, TheTwinsDifferOnlyByTheirTable)
{
    NamePrompt level(NameKind::Level, state, prompts);
    NamePrompt dimension(NameKind::Dimension, state, prompts);
    NamePrompt cube(NameKind::Cube, state, prompts);
    EXPECT_EQ(level.objectName(), "frmLevelName");
    EXPECT_EQ(level.windowTitle(), "Level");
    EXPECT_EQ(level.lblInput->text(), "Level Name :");
    EXPECT_EQ(dimension.objectName(), "frmDimensionName");
    EXPECT_EQ(dimension.windowTitle(), "Dimension");
    EXPECT_EQ(dimension.lblInput->text(), "Dimension Name :");
    EXPECT_EQ(cube.objectName(), "frmCubeName");
    EXPECT_EQ(cube.windowTitle(), "New Cube");
    EXPECT_EQ(cube.lblInput->text(), "Enter Cube Name:");
    EXPECT_EQ(cube.txtInput->objectName(), "edtCubeName");
    EXPECT_EQ(cube.butClose->text(), "Cancel");
    EXPECT_EQ(cube.lblInfo, nullptr);
    EXPECT_TRUE(cube.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (NamePrompt* prompt : {&level, &dimension}) {
        ASSERT_NE(prompt->lblInfo, nullptr);
        EXPECT_EQ(prompt->butClose->text(), "Close");
        EXPECT_TRUE(prompt->butOK->isDefault());
    }
}

TEST_F(NamePromptTest, ClosingInAnyWayGivesNoNameEvenAfterARefusal)
{
    NamePrompt prompt(NameKind::Level, state, prompts);
    prompt.show();
    QTest::keyClicks(prompt.txtInput, "Bad:Name");
    QTest::mouseClick(prompt.butOK, Qt::LeftButton);
    ASSERT_TRUE(prompt.isVisible());
    QTest::mouseClick(prompt.butClose, Qt::LeftButton);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.newName, "");
    EXPECT_EQ(prompt.result(), QDialog::Rejected);

    // Shown again, it keeps its text; Escape closes it like Close.
    prompt.txtInput->setText("Quarter");
    QTest::mouseClick(prompt.butOK, Qt::LeftButton);
    ASSERT_EQ(prompt.newName, "Quarter");
    prompt.show();
    EXPECT_EQ(prompt.txtInput->text(), "Quarter");
    QTest::keyClick(prompt.txtInput, Qt::Key_Escape);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.newName, "");
}

TEST_F(NamePromptTest, ActivationSelectsTheDimensionNameAndTheCubePromptsCancelPutsItsTextBack)
{
    NamePrompt dimension(NameKind::Dimension, state, prompts);
    dimension.txtInput->setText("Region");
    dimension.show();
    EXPECT_EQ(dimension.txtInput->selectedText(), "Region") << "typing replaces the name";
    NamePrompt cube(NameKind::Cube, state, prompts);
    cube.txtInput->setText("Budget");
    cube.show();
    cube.txtInput->setText("Budget 2");
    QTest::mouseClick(cube.butClose, Qt::LeftButton);
    EXPECT_FALSE(cube.isVisible());
    EXPECT_EQ(cube.txtInput->text(), "Budget");
    EXPECT_EQ(cube.newName, "");
}

TEST_F(NamePromptTest, TheFirstActivationAfterAnErrorReportOnlyClearsTheFlag)
{
    NamePrompt prompt(NameKind::Cube, state, prompts);
    prompt.txtInput->setText("Budget");
    state.errorReported = true;
    prompt.show();
    EXPECT_FALSE(state.errorReported);
    QTest::mouseClick(prompt.butClose, Qt::LeftButton);
    EXPECT_EQ(prompt.txtInput->text(), "") << "that activation remembered no text";

    prompt.txtInput->setText("Budget");
    prompt.show();
    prompt.txtInput->setText("Budget 2");
    QTest::mouseClick(prompt.butClose, Qt::LeftButton);
    EXPECT_EQ(prompt.txtInput->text(), "Budget");
}

} // namespace
} // namespace quorlin
