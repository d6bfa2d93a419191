#pragma once

#include <QString>

#include <optional>

namespace quorlin {

/// An advisory lock on a file, held until the object is destroyed or its process ends. Readers share a
/// file; whoever replaces or deletes it takes it exclusively.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    /// Never waits: nothing when another holder is in the way. A file that does not exist has no holder,
    /// and gives a lock that holds nothing. Throws Error when the file cannot be opened.
    static std::optional<FileLock> tryLock(const QString& path, Mode mode);

    /// Whether anyone holds a lock on the file. Never throws: a file that this process can open neither
    /// for reading nor for writing answers false, since nothing here can tell its holders; whoever goes on
    /// to use it learns why it cannot.
    static bool isHeld(const QString& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

private:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor;
};

} // namespace quorlin
