/*
 * Exercises the property editor, a table with the members of a level as rows and its properties as
 * columns. The `Grid` fixture shows it on one level of the report cube and works it by mouse and
 * keys. The tests check that edits reach the level, that nothing can be edited until editing is
 * enabled, and that changes made directly in the cube show up in the table.
 */
#include "platform/controls/HVPropertyEditCtrl.h"

#include "ReportCube.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// The property editor on the towns of the report cube (the second level of Region).
struct Grid {
    std::unique_ptr<Cube> cube = reportCube();
    // The level belongs to the cube, so this reference dies with it or when the level is removed
    // from its hierarchy.
    Level& towns = *cube->dimensionByName("Region")->hierarchy(1)->level(2);
    HVPropertyEditCtrl editor;
    ScriptedPrompts prompts;

    Grid()
    {
        editor.setPrompts(&prompts);
        editor.resize(420, 300);
        editor.setLevel(&towns);
        editor.show();
        // Typing relies on keyboard focus, and `focusWidget` finds the cell's editor only while
        // the window is active, so the constructor waits for that.
        QApplication::setActiveWindow(&editor);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
    }

    void addProperty(const QString& name)
    {
        editor.nameBox()->setText(name);
        QTest::mouseClick(editor.addButton(), Qt::LeftButton);
    }
    /// Types into the cell as the user does: a key starts the edit, Enter ends it.
    void typeInto(int row, int column, const QString& text)
    {
        // For "Ann Lee" the grid gets "A", which opens the cell's editor with that letter, and the
        // editor, which now has the focus, gets "nn Lee". The text must not be empty. A failed
        // ASSERT leaves this helper but not the test that called it.
        QTableView& grid = *editor.grid();
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(row, column));
        QTest::keyClicks(&grid, text.left(1));
        QWidget* cellEditor = QApplication::focusWidget();
        ASSERT_TRUE(cellEditor && cellEditor != &grid) << "no cell is being edited";
        QTest::keyClicks(cellEditor, text.mid(1));
        QTest::keyClick(cellEditor, Qt::Key_Return);
        QApplication::processEvents();
    }
    QStringList headers(Qt::Orientation orientation) const
    {
        const QAbstractItemModel& model = *editor.grid()->model();
        QStringList names;
        // Columns are properties and rows are members, so the orientation decides which count
        // applies.
        const int count = orientation == Qt::Horizontal ? model.columnCount() : model.rowCount();
        for (int section = 0; section < count; ++section)
            names << model.headerData(section, orientation).toString();
        return names;
    }
};

TEST(HVPropertyEditCtrl, AddsPropertiesAsColumnsTakesValuesInTheCellsAndRemovesThem)
{
    Grid f;
    f.editor.setEditEnabled(true);
    EXPECT_EQ(f.headers(Qt::Vertical), (QStringList{"North", "South East", "West"}));
    f.addProperty(" Manager ");
    f.addProperty("Opened");
    // Blanks around a typed name are dropped, so " Manager " becomes Manager.
    EXPECT_EQ(f.headers(Qt::Horizontal), (QStringList{"Manager", "Opened"}));
    EXPECT_EQ(f.editor.refusal(), "");

    // Names are compared without regard to case, and the refusal quotes the name as typed. Neither
    // this attempt nor the blank one adds a column.
    f.addProperty("manager");
    EXPECT_EQ(f.editor.refusal(), "The level Level 2 has a property \"manager\" already.");
    f.addProperty("  ");
    EXPECT_EQ(f.editor.refusal(), "A property needs a name.");
    EXPECT_EQ(f.towns.propertyCount(), 2);

    f.typeInto(1, 0, "Ann Lee");
    // Row 1 is South East and column 0 is Manager. The value is checked both in the level and in
    // the table's model.
    EXPECT_EQ(f.towns.propertyValue("Manager", f.cube->memberByName("South East")), "Ann Lee");
    EXPECT_EQ(f.editor.grid()->model()->index(1, 0).data().toString(), "Ann Lee");
    EXPECT_TRUE(f.cube->changed());

    f.prompts.answer = [](const Message&) { return false; };
    // The current cell's column tells which property to remove. Answering no leaves it current, so
    // the second click needs no new selection.
    f.editor.grid()->setCurrentIndex(f.editor.grid()->model()->index(0, 0));
    QTest::mouseClick(f.editor.removeButton(), Qt::LeftButton);
    EXPECT_EQ(f.prompts.takeTexts(), QStringList{"Remove the property Manager and its values?"});
    EXPECT_EQ(f.towns.propertyCount(), 2);
    f.prompts.answer = [](const Message&) { return true; };
    QTest::mouseClick(f.editor.removeButton(), Qt::LeftButton);
    EXPECT_EQ(f.headers(Qt::Horizontal), QStringList{"Opened"});
    EXPECT_EQ(f.prompts.takeTexts().size(), 1);

    // Opened has moved to column 0 now that Manager is gone, and it must be made current again
    // before the click.
    f.editor.grid()->setCurrentIndex(f.editor.grid()->model()->index(0, 0));
    QTest::mouseClick(f.editor.removeButton(), Qt::LeftButton);
    EXPECT_TRUE(f.prompts.messages.empty()) << "a property without values goes without asking";
    EXPECT_EQ(f.towns.propertyCount(), 0);
}

TEST(HVPropertyEditCtrl, IsReadOnlyUntilEditingIsEnabled)
{
    Grid f;
    f.towns.addProperty("Manager");
    // The property was added to the level directly, so the level is set again to give the table
    // its column.
    f.editor.setLevel(&f.towns);
    EXPECT_FALSE(f.editor.addButton()->isEnabled());
    EXPECT_FALSE(f.editor.nameBox()->isEnabled());
    QTableView& grid = *f.editor.grid();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QTest::keyClicks(&grid, "Bob");
    // The model itself refuses the value, so a caller that goes round the cell editor cannot write
    // either.
    EXPECT_FALSE(grid.model()->setData(grid.model()->index(0, 0), "Bob"));
    EXPECT_EQ(f.towns.propertyValue("Manager", f.cube->memberByName("North")), "");
    EXPECT_FALSE(f.editor.removeButton()->isEnabled());

    f.editor.setEditEnabled(true);
    EXPECT_TRUE(f.editor.addButton()->isEnabled());
    EXPECT_TRUE(f.editor.removeButton()->isEnabled());
    f.editor.setLevel(nullptr);
    // Without a level there is nothing to add to, even though editing is still enabled.
    EXPECT_FALSE(f.editor.addButton()->isEnabled());
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST(HVPropertyEditCtrl, FollowsMembersAndLevelsChangedElsewhere)
{
    Grid f;
    f.towns.addProperty("Manager");
    f.editor.setLevel(&f.towns);
    Hierarchy& region = *f.cube->dimensionByName("Region")->hierarchy(1);
    region.removeMember(f.cube->memberByName("South East"));
    // Paints at once, before any pending event runs, so drawing must already cope with the member
    // that has just gone.
    f.editor.grid()->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(f.headers(Qt::Vertical), (QStringList{"North", "West"}));

    f.cube->memberByName("West")->setName("Western");
    QApplication::processEvents();
    EXPECT_EQ(f.headers(Qt::Vertical), (QStringList{"North", "Western"}));

    // `towns` must not be used from here on. The editor has to let go of the level by itself, even
    // when it is painted first.
    region.removeLevel(&f.towns);
    f.editor.grid()->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(f.editor.level(), nullptr);
    EXPECT_EQ(f.editor.grid()->model()->rowCount(), 0);
}

} // namespace
} // namespace quorlin
