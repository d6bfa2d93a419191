/*
 * Shows the selection's address and the active cell's content in two read-only fields. Each call
 * of showSelection refills or clears both, so nothing of an earlier selection stays behind.
 */
#include "host/FormulaBar.h"

#include "platform/sheet/Range.h"
#include "platform/sheet/Worksheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace quorlin {

QString selectionAddressText(const std::vector<CellRect>& areas, CellAddress activeCell,
                             const CellRect& activeArea)
{
    // A selected merged area B2:C3 that is also the active area reads "B2"; the same area next to
    // a second one is written out in full.
    if (areas.empty() || (areas.size() == 1 && areas.front() == activeArea))
        return cellAddressText(activeCell, false);
    QStringList addresses;
    for (const CellRect& area : areas)
        addresses << rectAddressText(area, false);
    return addresses.join(u',');
}

FormulaBar::FormulaBar(QWidget* parent)
    : QWidget(parent), m_address(new QLineEdit(this)), m_content(new QLineEdit(this))
{
    m_address->setObjectName(QStringLiteral("address"));
    m_content->setObjectName(QStringLiteral("content"));
    for (QLineEdit* field : {m_address, m_content}) {
        field->setReadOnly(true);
        // A click reaches the fields, so their text can be selected and copied, but the Tab key
        // passes them by.
        field->setFocusPolicy(Qt::ClickFocus);
    }
    // Sized for the longest address of a single cell, with `$` signs; a longer list of areas is
    // cut off at the right.
    m_address->setFixedWidth(m_address->fontMetrics().horizontalAdvance(QStringLiteral("$XFD$1048576")) + 12);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_address);
    layout->addWidget(new QLabel(QStringLiteral("fx"), this));
    layout->addWidget(m_content, 1);
}

void FormulaBar::showSelection(Worksheet* sheet, const std::vector<CellRect>& areas, CellAddress activeCell,
                               const CellRect& activeArea)
{
    if (!sheet || !activeCell.isValid()) {
        m_address->clear();
        m_content->clear();
        return;
    }
    m_address->setText(selectionAddressText(areas, activeCell, activeArea));
    // Setting a text leaves the cursor at its end, which would scroll a long one out of sight at
    // its beginning.
    m_address->setCursorPosition(0);
    const Range cell(sheet, CellRect::of(activeCell));
    QString content = cell.formula();
    // The field has a single line, so line breaks are shown as spaces; the cell itself is not
    // changed.
    content.replace(u'\n', u' ');
    m_content->setText(content);
    m_content->setCursorPosition(0);
}

QString FormulaBar::address() const
{
    return m_address->text();
}

QString FormulaBar::content() const
{
    return m_content->text();
}

} // namespace quorlin
