#pragma once

#include <QTreeView>

namespace quorlin {

/// The member editor's tree view. It tells when a mouse press is over (the button released, or the drag
/// it started finished), so that the editor can raise a selection once, when the mouse comes up; and,
/// while members are dragged over a place that refuses them, why.
class MemberTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit MemberTreeView(QWidget* parent = nullptr);

    /// A mouse button went down on the view and is not yet up.
    bool pressed() const { return m_pressed; }
    /// Keys of the editor's commands, which the view leaves alone even while a command is unavailable
    /// (Ctrl+Up on the first member moves nothing, rather than the view's cursor).
    void setReservedKeys(const QList<QKeySequence>& keys) { m_reserved = keys; }
    /// What the view says in its empty area while it holds no member, so that a new dimension's editor is
    /// not a blank box; empty says nothing.
    void setEmptyHint(const QString& hint);
    QString emptyHint() const { return m_emptyHint; }

signals:
    void pressEnded();
    void dropRefused(const QString& reason);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void endPress();

    bool m_pressed = false;
    QList<QKeySequence> m_reserved;
    QString m_emptyHint;
};

} // namespace quorlin
