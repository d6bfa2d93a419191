#include "platform/system/ScreenCapture.h"

#include "platform/system/Error.h"
#include "platform/system/PrivateFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace quorlin {

QImage captureScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 is the whole desktop of that screen.
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

void saveBitmap(const QImage& picture, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "BMP"))
        throw Error("saveBitmap",
                    QString("The screen picture cannot be made into a bitmap for %1.").arg(path));
    writePrivateFile(path, bytes);
}

} // namespace quorlin
