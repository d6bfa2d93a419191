#pragma once

#include "foundation/ErrorPath.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace quorlin {

class Dimension;
class HVDimEditCtrl;
class Prompts;
struct SharedState;

/// The large member editor, "Edit Dimension": a resizable window filled by a member editor of its own,
/// giving the members of one dimension more room than a page's editor has. It reopens where and as large
/// as it was when it last closed.
///
/// There is one window at a time, held by the shared state, opened modeless by `zoom` from a page's editor.
/// Its own editor is bound only when the window opens; a request while it is open replaces `theDimension` and
/// `theDimEdit` and brings the window forward, and closing binds the latest requester's editor to the latest
/// dimension, so that the page shows what was edited here. The window is deleted when it closes; the wizard's
/// closing leaves it open. Every handler runs under the window's own error path, which closes it.
class FrmBigDimEdit : public QWidget {
    Q_OBJECT

public:
    /// Opens the window on `requester`'s dimension, or brings it forward with the new request when it is
    /// open already; nothing while the requester has no dimension.
    static void zoom(HVDimEditCtrl& requester, SharedState& state, Prompts& prompts);
    /// The window open on `state`; null when none is.
    static FrmBigDimEdit* instance(const SharedState& state);

    /// The dimension to edit, and the editor bound to it again when the window closes; both must outlive
    /// the window, or the editor may go first.
    Dimension* theDimension = nullptr;
    QPointer<HVDimEditCtrl> theDimEdit;

    HVDimEditCtrl* HVDimEditbig;
    /// The default button.
    QPushButton* butClose;

    void butClose_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FrmBigDimEdit(SharedState& state, Prompts& prompts);

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    /// `theDimension` while the current cube still holds it: the cube may have been replaced, or the
    /// dimension removed, while the window was open.
    Dimension* dimensionStillInCube() const;

    SharedState& m_state;
    ErrorPath m_errorPath;
};

} // namespace quorlin
