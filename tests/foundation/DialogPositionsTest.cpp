#include "foundation/DialogPositions.h"

#include "foundation/SettingsStore.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace quorlin {
namespace {

class DialogPositionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        setUserSettingsPath(folder.filePath("settings.ini"));
        dialog.resize(200, 100);
    }
    void TearDown() override { setUserSettingsPath({}); }

    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    static QPoint centred(QSize size)
    {
        const QRect area = screenArea();
        return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
    }

    static void store(FormTypes kind, const char* what, std::optional<int> twips)
    {
        const QString name = QString("Window%1%2").arg(static_cast<int>(kind)).arg(what);
        if (twips) {
            ASSERT_EQ(fWriteValue(userRoot, windowsKey, name, "D", *twips), SettingsResult::ok);
        }
    }

    static int stored(FormTypes kind, const char* what)
    {
        QVariant twips;
        const QString name = QString("Window%1%2").arg(static_cast<int>(kind)).arg(what);
        EXPECT_EQ(fReadValue(userRoot, windowsKey, name, "D", -1, twips), SettingsResult::ok);
        return twips.toInt();
    }

    QTemporaryDir folder;
    QDialog dialog;
};

TEST_F(DialogPositionsTest, AFirstOpeningCentresTheDialogAndShowsIt)
{
    restoreFormPos(FormTypes::ftCategory, dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.pos(), centred(dialog.size()));
}

TEST_F(DialogPositionsTest, APlaceIsStoredInTwipsAndSharedByTheDialogsOfOneKind)
{
    dialog.move(123, 45);
    saveFormPos(FormTypes::ftCategory, dialog);
    EXPECT_EQ(stored(FormTypes::ftCategory, "Left"), 1845);
    EXPECT_EQ(stored(FormTypes::ftCategory, "Top"), 675);

    QDialog single;
    single.resize(200, 100);
    restoreFormPos(FormTypes::ftCategory, single);
    EXPECT_EQ(single.pos(), QPoint(123, 45));

    // The right half of a wide screen lies beyond 32767 twips.
    dialog.move(2700, 45);
    saveFormPos(FormTypes::ftCategory, dialog);
    EXPECT_EQ(stored(FormTypes::ftCategory, "Left"), 40500);
}

TEST_F(DialogPositionsTest, ADialogReopensWhereItCanBeSeen)
{
    // Once shown, the dialog has a frame, and the frame is what must lie on the screen.
    dialog.show();
    dialog.hide();
    const QSize frame = dialog.frameGeometry().size();
    const QRect area = screenArea();
    const QPoint middle = centred(frame);
    const auto twips = [](int pixels) { return pixels * twipsPerPixel; };
    struct Case {
        const char* what;
        std::optional<int> left;
        std::optional<int> top;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside the screen", twips(area.x() + 40), twips(area.y() + 30), {area.x() + 40, area.y() + 30}},
        {"past the right edge",
         twips(area.right() - 100),
         twips(area.y() + 30),
         {area.right() + 1 - frame.width(), area.y() + 30}},
        {"past the bottom edge",
         twips(area.x() + 40),
         twips(area.bottom() - 20),
         {area.x() + 40, area.bottom() + 1 - frame.height()}},
        {"partly above", twips(area.x() + 40), twips(area.y() - 20), {area.x() + 40, area.y() - 20}},
        {"partly left", twips(area.x() - 150), twips(area.y() + 30), {area.x() - 150, area.y() + 30}},
        {"off every screen", twips(area.right() + 5000), twips(area.y() + 30), middle},
        {"far above", twips(area.x() + 40), twips(area.y() - 5000), middle},
        {"with no left", std::nullopt, twips(area.y() + 30), {middle.x(), area.y() + 30}},
        {"at -1, its design place", -1, std::nullopt, {70, middle.y()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder.filePath("settings.ini"));
        store(FormTypes::ftDataRange, "Left", c.left);
        store(FormTypes::ftDataRange, "Top", c.top);
        dialog.move(70, 80);
        restoreFormPos(FormTypes::ftDataRange, dialog);
        EXPECT_EQ(dialog.pos(), c.expected);
    }
}

TEST_F(DialogPositionsTest, TheLargeMemberEditorGetsItsSizeBeforeItsPlace)
{
    store(FormTypes::ftBigDimEdit, "Width", 300 * twipsPerPixel);
    restoreFormPos(FormTypes::ftBigDimEdit, dialog);
    EXPECT_EQ(dialog.size(), QSize(300, 100));
    EXPECT_EQ(dialog.pos(), centred({300, 100}));

    dialog.resize(320, 240);
    saveFormPos(FormTypes::ftBigDimEdit, dialog);
    EXPECT_EQ(stored(FormTypes::ftBigDimEdit, "Width"), 4800);
    EXPECT_EQ(stored(FormTypes::ftBigDimEdit, "Height"), 3600);
    QDialog reopened;
    restoreFormPos(FormTypes::ftBigDimEdit, reopened);
    EXPECT_EQ(reopened.size(), QSize(320, 240));
    EXPECT_EQ(reopened.pos(), dialog.pos());
}

} // namespace
} // namespace quorlin
