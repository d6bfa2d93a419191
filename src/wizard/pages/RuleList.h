#pragma once

#include <QObject>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quorlin {

class WizardPage;
struct WizardContext;

/// The "Rules in Report" list of the rules page: an entry with a check mark for each calculated cell of
/// the cube, showing its description, with the cell's name at the same position of the hidden
/// `lstCalcCellNames`, and the buttons that move the selected rule up and down.
///
/// The list runs from solve order 1 at the top (the cube lists its cells by falling solve order, and the
/// list is filled from the cube's last cell to its first), so that after every move the entries are
/// renumbered from the top without turning the order of the others around. A check mark is the cell's
/// enabled flag: every change of it, by the user, by Select All and Select None, or by a redraw, is
/// written to the cell at once. A move exchanges whole entries and changes only solve orders.
///
/// Each handler runs under the page's error path and, in hot-tip mode, sends its control's topic.
class RuleList : public QObject {
    Q_OBJECT

public:
    /// The widgets belong to the page and must outlive this.
    RuleList(WizardContext& context, WizardPage& page, QListWidget& rules, QListWidget& names,
             QPushButton& up, QPushButton& down);

    /// Fills both lists from the cube, the first entry selected, repainted once.
    void redrawSheetRules();
    /// Empties both lists.
    void clear();
    /// Solve order i + 1 for the cell at position i.
    void setSolveOrders();
    /// Up needs an entry above the selected one, down one below; neither with fewer than two entries.
    void enableRuleButtons();

    void lstRules_ItemCheck(int item);
    void lstRules_Click();
    void lstRules_DblClick();
    void butRuleUp_Click();
    void butRuleDown_Click();

private:
    /// Exchanges the selected entry with the one `offset` away when there is one, and renumbers.
    void move(int offset);
    void itemChanged(QListWidgetItem* item);

    WizardContext& m_context;
    WizardPage& m_page;
    QListWidget& m_rules;
    QListWidget& m_names;
    QPushButton& m_up;
    QPushButton& m_down;
    /// Set while the list is filled or entries are exchanged: those are no changes of a check mark.
    bool m_filling = false;
};

} // namespace quorlin
