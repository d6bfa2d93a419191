/*
 * Points the user settings at a temporary file; teardown first runs deferred deletions, so dialogs
 * go while that path still holds, then clears it.
 */
#include "DialogFixture.h"

#include "foundation/SettingsStore.h"

#include <QCoreApplication>
#include <QEvent>

namespace quorlin {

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
