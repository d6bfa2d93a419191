#pragma once

#include "rules/ExaminationProgress.h"

#include <functional>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace quorlin {

/// The rules page's progress tree as the examination reports to it: a root line and its children, the
/// newest scrolled into view and selected.
class ProgressTree : public ExaminationProgress {
public:
    /// Called with the chosen sheet's index as each sheet's examination begins.
    using SheetShown = std::function<void(int chosenIndex)>;

    /// The tree must outlive this.
    explicit ProgressTree(QTreeWidget& tree, SheetShown sheetShown = {})
        : m_tree(tree), m_sheetShown(std::move(sheetShown))
    {
    }

    void begin(const QString& rootText) override;
    int addLine(const QString& text) override;
    void setLineText(int line, const QString& text) override;
    void examiningSheet(int chosenIndex) override;

private:
    void runEvents() override;
    void show(QTreeWidgetItem* item);

    QTreeWidget& m_tree;
    SheetShown m_sheetShown;
    QTreeWidgetItem* m_root = nullptr;
    std::vector<QTreeWidgetItem*> m_lines;
};

} // namespace quorlin
