#pragma once

#include "platform/sheet/CellAddress.h"

#include <QWidget>

#include <vector>

class QLineEdit;

namespace quorlin {

class Worksheet;

/// The address of the selection, or of the active cell alone, as the bar above the grid shows it: "B4",
/// "B4:D9", "C:C", several areas joined by ",". A merged area counts as its first cell.
QString selectionAddressText(const std::vector<CellRect>& areas, CellAddress activeCell,
                             const CellRect& activeArea);

/// The bar above the grid: the selection's address, and the active cell's formula or its value as typed.
/// Both only read. Updated by the window whenever the grid's shown selection changes.
class FormulaBar : public QWidget {
    Q_OBJECT

public:
    explicit FormulaBar(QWidget* parent = nullptr);

    /// `activeArea` is the active cell, or the merged area that it starts; a null sheet empties the bar.
    void showSelection(Worksheet* sheet, const std::vector<CellRect>& areas, CellAddress activeCell,
                       const CellRect& activeArea);
    QString address() const;
    QString content() const;

private:
    QLineEdit* m_address;
    QLineEdit* m_content;
};

} // namespace quorlin
