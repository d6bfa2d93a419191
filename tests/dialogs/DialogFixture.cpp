#include "DialogFixture.h"

#include "foundation/SettingsStore.h"

#include <QCoreApplication>
#include <QEvent>

namespace quorlin {

void RecordingCallbacks::restoreDimension()
{
    calls << "restoreDimension";
    if (onRestoreDimension)
        onRestoreDimension();
}

void RecordingCallbacks::restoreData(const QString& theAddress)
{
    calls << "restoreData " + theAddress;
    if (onRestoreData)
        onRestoreData();
}

DialogFixture::DialogFixture()
{
    setUserSettingsPath(m_folder.filePath("settings.ini"));
    state.excelApp = &application;
}

DialogFixture::~DialogFixture()
{
    deleteLater();
    setUserSettingsPath(QString());
}

void DialogFixture::deleteLater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace quorlin
