#pragma once

#include "rules/ExaminationProgress.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace quorlin {

/// The rules page's progress tree as the examination reports to it: a root line and its children, the
/// newest scrolled into view and selected.
class ProgressTree : public ExaminationProgress {
public:
    /// The tree must outlive this.
    explicit ProgressTree(QTreeWidget& tree) : m_tree(tree) {}

    void begin(const QString& rootText) override;
    int addLine(const QString& text) override;
    void setLineText(int line, const QString& text) override;
    void letEventsRun() override;

private:
    void show(QTreeWidgetItem* item);

    QTreeWidget& m_tree;
    QTreeWidgetItem* m_root = nullptr;
    std::vector<QTreeWidgetItem*> m_lines;
};

} // namespace quorlin
