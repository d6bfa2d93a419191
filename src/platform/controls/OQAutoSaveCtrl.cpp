#include "platform/controls/OQAutoSaveCtrl.h"

#include "platform/cube/CubeFile.h"
#include "platform/system/Error.h"
#include "platform/system/FileReplacement.h"

#include <QDir>

#include <algorithm>

namespace quorlin {
namespace {

bool hasMembers(const Cube& cube)
{
    for (int index = 1; index <= cube.dimensionCount(); ++index)
        if (cube.dimension(index)->totalMemberCount() > 0)
            return true;
    return false;
}

} // namespace

OQAutoSaveCtrl::OQAutoSaveCtrl(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OQAutoSaveCtrl::saveNow);
    connect(&m_follower, &CubeFollower::changed, this, [this] {
        if (m_saving)
            schedule();
    });
}

void OQAutoSaveCtrl::setFolder(const QString& folder)
{
    m_folder = folder;
    m_writtenRevision.reset();
    if (m_saving)
        schedule();
}

void OQAutoSaveCtrl::setCube(Cube* cube)
{
    m_follower.follow(cube);
    m_writtenRevision.reset();
    if (m_saving)
        schedule();
}

QString OQAutoSaveCtrl::filePath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(fileName);
}

void OQAutoSaveCtrl::setDelays(std::chrono::milliseconds quietTime, std::chrono::milliseconds longestWait)
{
    m_quietTime = quietTime;
    m_longestWait = std::max(quietTime, longestWait);
}

void OQAutoSaveCtrl::startSaving()
{
    m_saving = true;
    if (pending())
        schedule();
}

void OQAutoSaveCtrl::stopSaving()
{
    if (!m_saving)
        return;
    if (pending())
        saveNow();
    m_saving = false;
    m_timer.stop();
    m_waiting.invalidate();
}

bool OQAutoSaveCtrl::pending() const
{
    const Cube* current = cube();
    return current && m_writtenRevision != current->revision();
}

void OQAutoSaveCtrl::schedule()
{
    if (!pending()) {
        m_timer.stop();
        return;
    }
    if (!m_waiting.isValid())
        m_waiting.start();
    const auto waited = std::chrono::milliseconds(m_waiting.elapsed());
    m_timer.start(std::clamp(m_longestWait - waited, std::chrono::milliseconds(0), m_quietTime));
}

void OQAutoSaveCtrl::saveNow()
{
    m_timer.stop();
    m_waiting.invalidate();
    Cube* current = cube();
    if (!current || m_folder.isEmpty() || !pending())
        return;
    // Whatever comes of it, this revision is done with: a failure is tried again after the next change.
    m_writtenRevision = current->revision();
    if (!hasMembers(*current))
        return;
    const QString path = filePath();
    try {
        // Through a file of its own rather than the cube's save: a disk that fills up in the middle of
        // the write must fail it, not leave a cut-off cube in place of the last good one.
        replaceFile(path, cubeDefinitionBytes(*current, CubeFileKind::Autosave), 0666);
    } catch (const Error& error) {
        emit saveFailed(error.description());
        return;
    } catch (const std::exception& error) {
        emit saveFailed(QString::fromLocal8Bit(error.what()));
        return;
    }
    emit saved(path);
}

} // namespace quorlin
