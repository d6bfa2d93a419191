/*
 * Turns the result of a check into one of four verdicts and gives each verdict its picture and
 * caption. `symbolFor` picks the verdict, `resultIcon` and `resultCaption` draw and name it, and
 * `resultKey` calls both, so that the key shows the same pictures and words as they return.
 */
#include "wizard/pages/ResultSymbols.h"

#include "build/ValidationSheet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace quorlin {

namespace {

QColor colourOf(ResultSymbol symbol)
{
    // `notChecked` leaves the switch for the shared return, so a value outside the enumeration is
    // drawn blue as well.
    switch (symbol) {
    case ResultSymbol::definiteErrors:
        return QColor(210, 40, 40);
    case ResultSymbol::possibleErrors:
        return QColor(240, 150, 20);
    case ResultSymbol::noErrors:
        return QColor(40, 160, 60);
    case ResultSymbol::notChecked:
        break;
    }
    return QColor(50, 100, 200);
}

} // namespace

ResultSymbol symbolFor(const ValidationResult& result)
{
    if (result.isClean())
        return ResultSymbol::noErrors;
    // Bad errors are tested before good ones: an unclean result with 1 bad and 20 good errors is
    // definite, not possible.
    if (result.badErrors > 0)
        return ResultSymbol::definiteErrors;
    if (result.goodErrors > 0)
        return ResultSymbol::possibleErrors;
    return ResultSymbol::notChecked;
}

QIcon resultIcon(ResultSymbol symbol)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = colourOf(symbol);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    // The outline, 1 wide, is centred on the edge from 1.5 to 14.5, so it covers 1 to 15 and stays
    // inside the 16 pixels.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return QIcon(picture);
}

QString resultCaption(ResultSymbol symbol)
{
    switch (symbol) {
    case ResultSymbol::definiteErrors:
        return QStringLiteral("Definite Errors");
    case ResultSymbol::possibleErrors:
        return QStringLiteral("Possible Errors");
    case ResultSymbol::noErrors:
        return QStringLiteral("No Errors");
    case ResultSymbol::notChecked:
        break;
    }
    return QStringLiteral("Not Checked");
}

QGroupBox* resultKey(const QString& title, std::initializer_list<ResultSymbol> order)
{
    // The box has no parent yet, so the caller must place it; the labels become its children
    // through the grid.
    auto* key = new QGroupBox(title);
    auto* grid = new QGridLayout(key);
    int row = 0;
    for (ResultSymbol symbol : order) {
        auto* picture = new QLabel;
        picture->setPixmap(resultIcon(symbol).pixmap(16, 16));
        grid->addWidget(picture, row, 0);
        grid->addWidget(new QLabel(resultCaption(symbol)), row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return key;
}

} // namespace quorlin
