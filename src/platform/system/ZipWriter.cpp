#include "platform/system/ZipWriter.h"

#include "platform/system/Error.h"
#include "platform/system/PrivateFile.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace quorlin {
namespace {

/// An archive with no members is its end record alone: a signature and eighteen zero bytes. libzip
/// removes such an archive instead of writing it.
const QByteArray emptyArchive = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');

struct SourceRelease {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceRelease>;

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw Error("writeZipArchive", QString("The archive %1 cannot be written: %2").arg(path, reason));
}

/// Reads the archive that libzip wrote into the memory source back out of it.
QByteArray contentsOf(zip_source_t* source, const QString& path)
{
    zip_stat_t stat;
    if (zip_source_open(source) < 0)
        fail(path, zip_error_strerror(zip_source_error(source)));
    QByteArray bytes;
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        if (zip_source_read(source, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            bytes.clear();
    }
    zip_source_close(source);
    if (bytes.isEmpty())
        fail(path, "libzip gave back no archive");
    return bytes;
}

void addFile(zip_t* archive, const QString& file, const QString& path)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        fail(path, QString("%1 cannot be read").arg(file));
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
    if (!source)
        fail(path, zip_strerror(archive));
    if (zip_file_add(archive, info.fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        fail(path, zip_strerror(archive));
    }
}

/// The archive is built in memory and written in one go, so that the file exists only with its owner's
/// permissions and never half written.
QByteArray archiveOf(const QStringList& files, const QString& path)
{
    zip_error_t error;
    zip_error_init(&error);
    Source source(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_t* archive = source ? zip_open_from_source(source.get(), ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        const QString reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail(path, reason);
    }
    // The archive takes the source over; keep it alive past zip_close to read the result.
    zip_source_keep(source.get());
    try {
        for (const QString& file : files)
            addFile(archive, file, path);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) < 0) {
        const QString reason = zip_strerror(archive);
        zip_discard(archive);
        fail(path, reason);
    }
    return contentsOf(source.get(), path);
}

} // namespace

void writeZipArchive(const QString& path, const QStringList& files)
{
    writePrivateFile(path, files.isEmpty() ? emptyArchive : archiveOf(files, path));
}

} // namespace quorlin
