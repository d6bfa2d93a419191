#include "foundation/DialogPositions.h"

#include "foundation/SettingsStore.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace quorlin {
namespace {

constexpr int notPlaced = -1;

QString valueName(FormTypes aForm, const char* what)
{
    return QString("Window%1%2").arg(static_cast<int>(aForm)).arg(what);
}

/// In twips; nothing when the value cannot be read.
std::optional<int> readTwips(FormTypes aForm, const char* what)
{
    QVariant twips;
    if (fReadValue(userRoot, windowsKey, valueName(aForm, what), "D", notPlaced, twips) != SettingsResult::ok)
        return std::nullopt;
    return twips.toInt();
}

int pixels(int twips)
{
    return qRound(twips / double(twipsPerPixel));
}

/// The result is not looked at: a place that cannot be remembered only means a centred dialog next time.
void writePlace(FormTypes aForm, const char* what, int place)
{
    fWriteValue(userRoot, windowsKey, valueName(aForm, what), "D", place * twipsPerPixel);
}

QRect primaryArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

int placeOnAxis(std::optional<int> twips, int current, int centred)
{
    if (!twips)
        return centred;
    return *twips == notPlaced ? current : pixels(*twips);
}

QPoint centredOnPrimary(QSize size)
{
    const QRect area = primaryArea();
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

/// The available area of the screen that holds most of the frame; nothing when it lies off every screen.
std::optional<QRect> areaHolding(const QRect& frame)
{
    std::optional<QRect> best;
    qint64 bestOverlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->availableGeometry().intersected(frame);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > bestOverlap) {
            bestOverlap = area;
            best = screen->availableGeometry();
        }
    }
    return best;
}

/// Only the right and bottom edges are brought back: a dialog partly left of or above the screen keeps its
/// place.
QPoint onScreen(const QRect& frame)
{
    const auto area = areaHolding(frame);
    if (!area)
        return centredOnPrimary(frame.size());
    QPoint place = frame.topLeft();
    if (frame.right() > area->right())
        place.setX(area->right() + 1 - frame.width());
    if (frame.bottom() > area->bottom())
        place.setY(area->bottom() + 1 - frame.height());
    return place;
}

int sizeOnAxis(std::optional<int> twips, int current)
{
    return twips && *twips != notPlaced ? pixels(*twips) : current;
}

void restoreSize(QWidget& theForm)
{
    theForm.resize(sizeOnAxis(readTwips(FormTypes::ftBigDimEdit, "Width"), theForm.width()),
                   sizeOnAxis(readTwips(FormTypes::ftBigDimEdit, "Height"), theForm.height()));
}

} // namespace

void restoreFormPos(FormTypes aForm, QWidget& theForm)
{
    theForm.hide();
    if (aForm == FormTypes::ftBigDimEdit)
        restoreSize(theForm);
    const QSize size = theForm.frameGeometry().size();
    const QPoint centred = centredOnPrimary(size);
    const QPoint place(placeOnAxis(readTwips(aForm, "Left"), theForm.x(), centred.x()),
                       placeOnAxis(readTwips(aForm, "Top"), theForm.y(), centred.y()));
    theForm.move(onScreen(QRect(place, size)));
    theForm.show();
}

void saveFormPos(FormTypes aForm, const QWidget& theForm)
{
    writePlace(aForm, "Left", theForm.x());
    writePlace(aForm, "Top", theForm.y());
    if (aForm == FormTypes::ftBigDimEdit) {
        writePlace(aForm, "Width", theForm.width());
        writePlace(aForm, "Height", theForm.height());
    }
}

} // namespace quorlin
