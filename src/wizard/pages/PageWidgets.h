#pragma once

#include "foundation/NamedWidget.h"

#include <QLabel>
#include <QString>
#include <QWidget>

namespace quorlin {

/// Small makers that the pages share for their widgets.

/// A label whose text wraps to the page's width.
inline QLabel* wrappedLabel(const QString& text, const char* name = nullptr)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    if (name)
        label->setObjectName(name);
    return label;
}

/// A page's heading: bold, wrapping.
inline QLabel* headingLabel(const QString& text, const char* name = "heading")
{
    QLabel* label = wrappedLabel(text, name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

/// Whether the control carries the what's-this pointer, without sending its topic.
inline bool inHotTipMode(const QWidget& control)
{
    return control.testAttribute(Qt::WA_SetCursor) && control.cursor().shape() == Qt::WhatsThisCursor;
}

} // namespace quorlin
