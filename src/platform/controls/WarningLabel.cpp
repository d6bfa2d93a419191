/*
 * Builds a dark red, word-wrapping label that starts hidden.
 */
#include "platform/controls/WarningLabel.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace quorlin {

QLabel* warningLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Otherwise Qt would guess, and render text resembling HTML as markup.
    label->setTextFormat(Qt::PlainText);
    QPalette warning = label->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    label->setPalette(warning);
    // Hidden explicitly, it stays so when the parent is shown.
    label->hide();
    return label;
}

} // namespace quorlin
