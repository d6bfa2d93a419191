/*
 * Holds a workbook's bytes in memory, opens libzip on them and streams members through expat to a
 * handler. Handles made by `reopen` share one Bytes, which has the file and the atomic count of
 * inflated bytes, while each has its own archive, stop condition and name index. `parse` finds the
 * member, then repeats the same steps for each chunk: ask whether to stop, inflate, check the
 * bounds, hand the chunk to the XML parser.
 */
#include "platform/sheet/xlsx/ZipPackage.h"

#include "platform/sheet/xlsx/FileSignature.h"
#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/XmlValues.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace quorlin {
namespace {

/// A workbook of a million cells inflates to some 35 MB; this leaves room for a hundred such.
constexpr std::uint64_t maxInflatedBytes = std::uint64_t(3) << 30;
/// Spreadsheet XML packs ten to one and, at its most repetitive, a little over a hundred to one; a member
/// past its first 64 MiB that packs tighter than this is an archive bomb.
constexpr std::uint64_t maxRatio = 250;
constexpr std::uint64_t ratioFreeBytes = std::uint64_t(64) << 20;
constexpr std::size_t chunkBytes = 256 << 10;
constexpr std::size_t minChunkBytes = 4 << 10;

// Lets a unique_ptr close the member on each way out of `parse`, exceptions included.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

QString memberName(const std::string& member)
{
    return QString::fromStdString(member);
}

/// The whole file, read at once so that each handle on it reads the same version.
QByteArray readWorkbookBytes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        refuse(QStringLiteral("does not exist"));
    if (info.isDir())
        refuse(QStringLiteral("is a folder, not a workbook"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("could not be opened: %1").arg(file.errorString()));
    if (const auto description = describeNonZipFile(file))
        refuse(*description);
    // The check above was given the open file and may have moved its position.
    if (!file.seek(0))
        refuse(QStringLiteral("could not be read"));
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when a read fails, so only the error state shows that the
    // bytes are incomplete.
    if (file.error() != QFileDevice::NoError)
        refuse(QStringLiteral("could not be read"));
    return bytes;
}

[[noreturn]] void refuseMember(const std::string& member, zip_error_t* error)
{
    const int code = zip_error_code_zip(error);
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP) {
        refuse(QStringLiteral("is protected by a password; open it in your spreadsheet program, remove the "
                              "password, save it and try again"));
    }
    refuseAsDamaged(QStringLiteral("its part %1 cannot be unpacked").arg(memberName(member)));
}

} // namespace

// `file` is set before the first `open` and not changed afterwards, so the handles read it without
// a lock.
struct ZipPackage::Bytes {
    QByteArray file;
    /// What all the handles on the file have inflated.
    std::atomic<std::uint64_t> inflated = 0;
};

ZipPackage::ZipPackage(const QString& path) : m_bytes(std::make_shared<Bytes>())
{
    m_bytes->file = readWorkbookBytes(path);
    open();
}

ZipPackage::ZipPackage(std::shared_ptr<Bytes> bytes) : m_bytes(std::move(bytes))
{
    open();
}

ZipPackage::~ZipPackage()
{
    // Closes the archive without writing. It runs before `m_bytes` is released, which matters
    // because libzip reads straight from those bytes.
    zip_discard(m_archive);
}

void ZipPackage::open()
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the property of `m_bytes`.
    zip_source_t* source =
        zip_source_buffer_create(m_bytes->file.constData(), zip_uint64_t(m_bytes->file.size()), 0, &error);
    if (source)
        m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // Read the code before zip_error_fini, which ends the use of the error.
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (m_archive)
        return;
    // An archive that opens takes over the source; after a failure it is still ours to free.
    zip_source_free(source);
    if (code == ZIP_ER_MEMORY)
        throw std::bad_alloc();
    refuseAsDamaged(QStringLiteral("it was cut short or altered, and its archive cannot be read"));
}

std::unique_ptr<ZipPackage> ZipPackage::reopen() const
{
    // make_unique cannot reach the private constructor. Only `m_bytes` is read here, so nothing
    // that `parse` or `find` changes is touched.
    return std::unique_ptr<ZipPackage>(new ZipPackage(m_bytes));
}

void ZipPackage::stopWhen(std::function<bool()> stop)
{
    m_stop = std::move(stop);
}

std::optional<std::string> ZipPackage::find(const std::string& member) const
{
    const zip_int64_t index = zip_name_locate(m_archive, member.c_str(), 0);
    if (index >= 0)
        return std::string(zip_get_name(m_archive, zip_uint64_t(index), 0));
    // The index is built inside a const method without a lock, one reason why two threads must not
    // share a handle.
    if (!m_folded) {
        const zip_int64_t count = zip_get_num_entries(m_archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            if (const char* name = zip_get_name(m_archive, zip_uint64_t(i), 0))
                m_byFoldedName.emplace(foldedPartName(name), zip_uint64_t(i));
        }
        m_folded = true;
    }
    const auto found = m_byFoldedName.find(foldedPartName(member));
    if (found == m_byFoldedName.end())
        return std::nullopt;
    return std::string(zip_get_name(m_archive, found->second, 0));
}

std::optional<std::uint64_t> ZipPackage::inflatedSize(const std::string& member) const
{
    const auto name = find(member);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // zip_stat gets the spelling that `find` returned, as its own look-up heeds letter case.
    if (!name || zip_stat(m_archive, name->c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return stat.size;
}

void ZipPackage::parse(const std::string& member, XmlHandler& handler)
{
    const auto name = find(member);
    if (!name)
        refuseAsDamaged(QStringLiteral("its part %1 is missing").arg(memberName(member)));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_archive, name->c_str(), 0, &stat) != 0)
        refuseMember(member, zip_get_error(m_archive));
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen(m_archive, name->c_str(), 0));
    if (!file)
        refuseMember(member, zip_get_error(m_archive));
    // With no packed size known this is 0, so the ratio test refuses the member soon after its
    // first 64 MiB.
    const std::uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    // A small part takes a small buffer: a workbook may have thousands of them. The size is only the
    // archive's word, hence the floor.
    const std::size_t chunk =
        (stat.valid & ZIP_STAT_SIZE)
            ? std::size_t(std::clamp<std::uint64_t>(stat.size + 1, minChunkBytes, chunkBytes))
            : chunkBytes;

    XmlStream stream(handler, member);
    std::uint64_t inflated = 0;
    for (;;) {
        if (m_stop && m_stop())
            throw ParseStopped();
        const zip_int64_t length = zip_fread(file.get(), stream.buffer(chunk), chunk);
        if (length < 0)
            refuseMember(member, zip_file_get_error(file.get()));
        inflated += std::uint64_t(length);
        // fetch_add returns the sum before the addition, so the length is added again. Relaxed
        // order is enough, since the counter guards no other data.
        const std::uint64_t allInflated =
            m_bytes->inflated.fetch_add(std::uint64_t(length), std::memory_order_relaxed) +
            std::uint64_t(length);
        // Checked before the chunk is parsed. A member packed into 1 MiB may inflate to about 250
        // MiB; one packed into 100 MiB meets the shared 3 GiB bound first.
        if (allInflated > maxInflatedBytes || (inflated > ratioFreeBytes && inflated / maxRatio > packed)) {
            refuse(QStringLiteral("was refused: its part %1 unpacks to far more than any workbook needs")
                       .arg(memberName(member)));
        }
        // The empty read at the end is passed on too, as `last`, so that expat can report a
        // document with unclosed elements.
        stream.parse(std::size_t(length), length == 0);
        if (length == 0)
            return;
    }
}

} // namespace quorlin
