#include "platform/controls/MemberTreeView.h"

#include "platform/controls/MemberTreeModel.h"

#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QPainter>

namespace quorlin {

MemberTreeView::MemberTreeView(QWidget* parent) : QTreeView(parent) {}

void MemberTreeView::setEmptyHint(const QString& hint)
{
    if (hint == m_emptyHint)
        return;
    m_emptyHint = hint;
    viewport()->update();
}

void MemberTreeView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // Rows are built as they come into view: none built yet is not the same as none at all.
    if (m_emptyHint.isEmpty() || !model() || model()->rowCount(rootIndex()) > 0 ||
        model()->canFetchMore(rootIndex()))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().height() / 2;
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyHint);
}

void MemberTreeView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    QTreeView::mousePressEvent(event);
}

void MemberTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    endPress();
}

void MemberTreeView::startDrag(Qt::DropActions supportedActions)
{
    QTreeView::startDrag(supportedActions);
    endPress();
}

void MemberTreeView::endPress()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    emit pressEnded();
}

void MemberTreeView::keyPressEvent(QKeyEvent* event)
{
    if (m_reserved.contains(QKeySequence(event->keyCombination()))) {
        event->accept();
        return;
    }
    // The end is the last member, not the last row built so far.
    if (auto* members = qobject_cast<MemberTreeModel*>(model()); members && event->key() == Qt::Key_End)
        members->fetchAll(rootIndex());
    QTreeView::keyPressEvent(event);
}

void MemberTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeView::dragMoveEvent(event);
    const auto* members = qobject_cast<const MemberTreeModel*>(model());
    if (event->isAccepted() || !members)
        return;
    // Told as for a drop onto the row under the mouse, the case that has reasons worth reading.
    const QModelIndex target = indexAt(event->position().toPoint());
    const QString reason = members->dropRefusal(event->mimeData(), -1, target);
    if (!reason.isEmpty())
        emit dropRefused(reason);
}

} // namespace quorlin
