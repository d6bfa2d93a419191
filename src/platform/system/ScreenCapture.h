#pragma once

#include <QImage>
#include <QString>

namespace quorlin {

/// A picture of the whole primary screen as it is now, for a crash report. Null when there is no screen or
/// the window system gives no picture of it (as on a display-less platform).
QImage captureScreen();

/// Saves the picture as a Windows bitmap file that only its owner can read, replacing any file there.
/// Throws Error when it cannot be written.
void saveBitmap(const QImage& picture, const QString& path);

} // namespace quorlin
