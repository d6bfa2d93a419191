#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>

#include <gtest/gtest.h>

namespace quorlin {

/// For a handler of `dialog` that lets events run: closes the dialog as the user would at that moment,
/// lets the close and the deletions that fall due run, and expects the dialog to be there still, since
/// its handler has not returned.
template <typename Dialog>
void closeWhileItsHandlerRuns(const QPointer<Dialog>& dialog)
{
    QMetaObject::invokeMethod(
        dialog.data(), [dialog] { dialog->close(); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog.isNull()) << "not while its handler runs";
}

} // namespace quorlin
