/*
 * Keeps two lists in step with the cube's calculated cells: the rules the user sees and, at the
 * same positions, the names by which the cells are found. `redrawSheetRules` fills both from the
 * cube; after that a changed check mark goes to `lstRules_ItemCheck` and an arrow button to
 * `move`, which swaps the entries in both lists and then has the solve orders written from the new
 * positions. `m_filling` is set during fills and swaps, so that these do not pass for changed
 * check marks.
 */
#include "wizard/pages/RuleList.h"

#include "foundation/SharedState.h"
#include "foundation/UpdateLock.h"
#include "platform/cube/CalculatedCell.h"
#include "platform/cube/Cube.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"
#include "rules/CalcCellGeneration.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/WizardPage.h"

#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace quorlin {

namespace {

/// Exchanges the texts of two entries, and their check marks when the entries have them.
void exchange(QListWidget& list, int a, int b)
{
    QListWidgetItem& first = *list.item(a);
    QListWidgetItem& second = *list.item(b);
    const QString text = first.text();
    first.setText(second.text());
    second.setText(text);
    if (first.flags() & Qt::ItemIsUserCheckable) {
        const Qt::CheckState state = first.checkState();
        first.setCheckState(second.checkState());
        second.setCheckState(state);
    }
}

} // namespace

RuleList::RuleList(WizardContext& context, WizardPage& page, QListWidget& rules, QListWidget& names,
                   QPushButton& up, QPushButton& down)
    : QObject(&page), m_context(context), m_page(page), m_rules(rules), m_names(names), m_up(up), m_down(down)
{
    connect(&m_rules, &QListWidget::itemChanged, this, &RuleList::itemChanged);
    connect(&m_rules, &QListWidget::itemClicked, this, &RuleList::lstRules_Click);
    connect(&m_rules, &QListWidget::itemDoubleClicked, this, &RuleList::lstRules_DblClick);
    // The current row also changes by keyboard and by code, neither of which sends a click, so the
    // tool tip and the buttons follow this signal.
    connect(&m_rules, &QListWidget::currentRowChanged, this, [this] {
        // The whole text of the rule pressed, for one that the list cuts off.
        const QListWidgetItem* current = m_rules.currentItem();
        m_rules.setToolTip(current ? current->text() : QString());
        enableRuleButtons();
    });
    connect(&m_up, &QPushButton::clicked, this, &RuleList::butRuleUp_Click);
    connect(&m_down, &QPushButton::clicked, this, &RuleList::butRuleDown_Click);
}

void RuleList::redrawSheetRules()
{
    {
        const UpdateLock lock(m_rules);
        const QScopedValueRollback filling(m_filling, true);
        clear();
        for (const RuleListEntry& rule : ruleListEntries(*m_context.state.theCube)) {
            auto* entry = new QListWidgetItem(rule.description);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(rule.enabled ? Qt::Checked : Qt::Unchecked);
            m_rules.addItem(entry);
            // Added in the same pass as the rule: position i here must name the cell of the rule
            // at position i, or a check mark would reach the wrong cell.
            m_names.addItem(rule.cellName);
        }
        if (m_rules.count() > 0)
            m_rules.setCurrentRow(0);
    }
    // With no rule in the cube no row is made current above, and this call turns both buttons off.
    enableRuleButtons();
}

void RuleList::clear()
{
    m_rules.clear();
    m_names.clear();
}

void RuleList::setSolveOrders()
{
    const Cube& cube = *m_context.state.theCube;
    // Positions 0, 1 and 2 get solve orders 1, 2 and 3. The names list decides, so it must be in
    // its final order before this is called.
    for (int i = 0; i < m_names.count(); ++i) {
        CalculatedCell* cell = cube.calculatedCellByName(m_names.item(i)->text());
        if (!cell)
            throw Error(QStringLiteral("setSolveOrders"),
                        QStringLiteral("The cube has no calculated cell %1.").arg(m_names.item(i)->text()));
        cell->setSolveOrder(i + 1);
    }
}

void RuleList::enableRuleButtons()
{
    const int count = m_rules.count();
    const int selected = m_rules.currentRow();
    // With three entries, row 0 allows down alone, row 1 both and row 2 up alone; without a
    // current row `selected` is -1 and neither is enabled.
    m_up.setEnabled(count >= 2 && selected >= 1);
    m_down.setEnabled(count >= 2 && selected >= 0 && selected + 1 < count);
}

void RuleList::itemChanged(QListWidgetItem* item)
{
    // The list sends this signal for any change of an entry's data, its text included, so a swap
    // would arrive here as changed check marks without the flag.
    if (!m_filling)
        lstRules_ItemCheck(m_rules.row(item));
}

void RuleList::lstRules_ItemCheck(int item)
{
    m_context.errorPath.run([&] {
        const QListWidgetItem* name = m_names.item(item);
        // The list returns null for a position it does not have, so a missing name ends in the
        // same error as an unknown one.
        CalculatedCell* cell = name ? m_context.state.theCube->calculatedCellByName(name->text()) : nullptr;
        if (!cell)
            throw Error(QStringLiteral("lstRules_ItemCheck"),
                        QStringLiteral("The rule at position %1 names no calculated cell.").arg(item));
        const bool enabled = m_rules.item(item)->checkState() == Qt::Checked;
        if (cell->enabled() != enabled)
            cell->setEnabled(enabled);
        m_context.fields.cubeChangesMade = true;
    });
}

void RuleList::lstRules_Click()
{
    m_context.errorPath.run([&] {
        m_page.sendsHotTip(m_rules, 1701);
        enableRuleButtons();
    });
}

void RuleList::lstRules_DblClick()
{
    m_context.errorPath.run([&] {
        if (m_page.sendsHotTip(m_rules, 1701))
            return;
        if (const QListWidgetItem* current = m_rules.currentItem())
            m_context.prompts.inform(current->text(), "Information");
    });
}

void RuleList::butRuleUp_Click()
{
    m_context.errorPath.run([&] {
        if (!m_page.sendsHotTip(m_up, 1702))
            move(-1);
    });
}

void RuleList::butRuleDown_Click()
{
    m_context.errorPath.run([&] {
        if (!m_page.sendsHotTip(m_down, 1703))
            move(+1);
    });
}

void RuleList::move(int offset)
{
    const int from = m_rules.currentRow();
    const int to = from + offset;
    // `from` needs its own test: without a current row it is -1, and a move down would give `to`
    // the valid row 0.
    if (from >= 0 && to >= 0 && to < m_rules.count()) {
        {
            const QScopedValueRollback filling(m_filling, true);
            exchange(m_rules, from, to);
            exchange(m_names, from, to);
        }
        m_rules.setCurrentRow(to);
        // Runs after both swaps because it reads the names: A, B, C with C moved up is now A, C,
        // B, which gives C order 2 and B order 3.
        setSolveOrders();
    }
    m_context.fields.cubeChangesMade = true;
    enableRuleButtons();
}

} // namespace quorlin
