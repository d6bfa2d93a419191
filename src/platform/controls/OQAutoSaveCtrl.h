#pragma once

#include "platform/controls/CubeFollower.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

namespace quorlin {

/// Keeps the cube that the wizard edits in "Autosave.oqc" in a folder, so that the template page can offer
/// it again after the program ended without saving. The wizard gives it the folder of its application
/// file and the current cube, starts it when the mode page is set up with autosave on, stops it around a
/// rule examination and when the wizard closes.
///
/// While started, a change to the cube is written out once the cube has been quiet for `quietTime`, and
/// at most `longestWait` after the first change not yet written, so steady editing is saved too. The
/// file is replaced whole or not at all (`replaceFile`): a process killed while writing, or a full disk,
/// leaves the cube written last. A cube without members is never written, so a
/// new blank cube leaves the autosaved one alone until it gets a member. Starting writes the cube if it
/// changed since it was last written here; stopping first writes a change still waiting.
///
/// A failure to write (the folder gone, the disk full) never escapes into the event loop: it is raised
/// as `saveFailed` with the reason, and the next change tries again.
class OQAutoSaveCtrl : public QObject {
    Q_OBJECT

public:
    static constexpr char fileName[] = "Autosave.oqc";
    static constexpr std::chrono::milliseconds defaultQuietTime{1500};
    static constexpr std::chrono::milliseconds defaultLongestWait{5000};

    explicit OQAutoSaveCtrl(QObject* parent = nullptr);

    QString folder() const { return m_folder; }
    void setFolder(const QString& folder);
    Cube* cube() const { return m_follower.cube(); }
    void setCube(Cube* cube);
    /// Where the cube is written: "Autosave.oqc" in the folder; empty without a folder.
    QString filePath() const;
    void setDelays(std::chrono::milliseconds quietTime, std::chrono::milliseconds longestWait);

    void startSaving();
    void stopSaving();
    bool saving() const { return m_saving; }

signals:
    /// The cube was written to `path`.
    void saved(const QString& path);
    /// Writing failed, for this reason; the file is as it was before.
    void saveFailed(const QString& reason);

private:
    bool pending() const;
    void schedule();
    void saveNow();

    CubeFollower m_follower;
    QString m_folder;
    QTimer m_timer;
    QElapsedTimer m_waiting;
    std::chrono::milliseconds m_quietTime = defaultQuietTime;
    std::chrono::milliseconds m_longestWait = defaultLongestWait;
    std::optional<std::uint64_t> m_writtenRevision;
    bool m_saving = false;
};

} // namespace quorlin
