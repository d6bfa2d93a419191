/*
 * Keeps a list of the tree's line items in the order they were added, so that the number addLine
 * returns finds its line again in setLineText until the next begin.
 */
#include "wizard/pages/ProgressTree.h"

#include <QCoreApplication>
#include <QTreeWidget>

namespace quorlin {

void ProgressTree::begin(const QString& rootText)
{
    m_tree.clear();
    // Clearing the tree deletes its items, so the pointers to them must go too.
    m_lines.clear();
    m_root = new QTreeWidgetItem(&m_tree, {rootText});
    show(m_root);
}

int ProgressTree::addLine(const QString& text)
{
    // A line reported before begin gets a root with empty text.
    if (!m_root)
        begin(QString());
    auto* line = new QTreeWidgetItem(m_root, {text});
    m_root->setExpanded(true);
    m_lines.push_back(line);
    show(line);
    return int(m_lines.size()) - 1;
}

void ProgressTree::setLineText(int line, const QString& text)
{
    if (line >= 0 && line < int(m_lines.size()))
        m_lines[std::size_t(line)]->setText(0, text);
}

void ProgressTree::runEvents()
{
    m_tree.repaint();
    QCoreApplication::processEvents();
}

void ProgressTree::examiningSheet(int chosenIndex)
{
    if (m_sheetShown)
        m_sheetShown(chosenIndex);
}

void ProgressTree::show(QTreeWidgetItem* item)
{
    m_tree.scrollToItem(item);
    m_tree.setCurrentItem(item);
}

} // namespace quorlin
