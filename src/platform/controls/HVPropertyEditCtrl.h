#pragma once

#include "platform/controls/LevelPropertyModel.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quorlin {

class Prompts;

/// The level property editor: a grid of one level's properties, a row for each member of the level and
/// a column for each property, with the values typed straight into the cells. A name typed beside Add
/// Property adds a property; Remove Property removes the property of the current column, asking first
/// through `setPrompts` when it holds values. A refused name is explained under the grid.
///
/// The wizard sets `level` when a level is picked on a page (null when none is) and reads it back to
/// know which level its menus rename or delete; it sets `editEnabled` true while a level is selected.
/// Until then the grid is read-only: `editEnabled` is false at first.
class HVPropertyEditCtrl : public QWidget {
    Q_OBJECT

public:
    explicit HVPropertyEditCtrl(QWidget* parent = nullptr);

    Level* level() const { return m_model->level(); }
    /// Shows the level's properties as they are now, also when it is the same level again.
    void setLevel(Level* level);
    bool editEnabled() const { return m_editEnabled; }
    void setEditEnabled(bool enabled);

    /// Where Remove Property asks before it drops values; without it, it does not ask.
    void setPrompts(Prompts* prompts) { m_prompts = prompts; }

    /// The reason shown for the last refused name; empty when none is shown.
    QString refusal() const;
    QTableView* grid() const { return m_grid; }
    QLineEdit* nameBox() const { return m_name; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    LevelPropertyModel* model() const { return m_model; }

private:
    void buildLayout();
    void updateButtons();
    void addProperty();
    void removeProperty();
    void showRefusal(const QString& reason);

    LevelPropertyModel* m_model;
    QTableView* m_grid;
    QLineEdit* m_name;
    QPushButton* m_add;
    QPushButton* m_remove;
    QLabel* m_refusal;
    Prompts* m_prompts = nullptr;
    bool m_editEnabled = false;
};

} // namespace quorlin
