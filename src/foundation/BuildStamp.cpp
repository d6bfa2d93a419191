#include "foundation/BuildStamp.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace quorlin {

QString buildTimeText()
{
    // __DATE__ pads a one-digit day with a blank: "Jul  3 2001".
    const QString date = QString(__DATE__).simplified();
    const QDate day = QLocale::c().toDate(date, "MMM d yyyy");
    const QTime time = QTime::fromString(__TIME__, "HH:mm:ss");
    return day.toString("dd/MM/yyyy") + ' ' + time.toString("HH:mm:ss");
}

QString buildVersionText()
{
    return QUORLIN_VERSION;
}

} // namespace quorlin
