#include "platform/sheet/xlsx/FileSignature.h"

#include <QIODevice>

#include <array>
#include <cstring>

namespace quorlin {
namespace {

constexpr std::array<unsigned char, 8> compoundFileSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t directoryEntrySize = 128;

/// A compound file's directory entry for the stream "EncryptedPackage": its name in UTF-16, then the
/// name's length in bytes with the terminating zero.
bool isEncryptedPackageEntry(const char* entry)
{
    static const std::array<char, 34> name = [] {
        std::array<char, 34> utf16{};
        const char* ascii = "EncryptedPackage";
        for (std::size_t i = 0; ascii[i]; ++i)
            utf16[2 * i] = ascii[i];
        return utf16;
    }();
    return std::memcmp(entry, name.data(), name.size()) == 0 && entry[64] == 34 && entry[65] == 0;
}

/// Directory entries lie on 128-byte boundaries after the header, wherever the directory's sectors are,
/// so looking at each boundary finds the entry without following the file's sector chains.
bool holdsEncryptedPackage(QIODevice& file)
{
    if (!file.seek(512))
        return false;
    QByteArray chunk;
    while (!(chunk = file.read(1 << 20)).isEmpty()) {
        for (qsizetype at = 0; at + qsizetype(directoryEntrySize) <= chunk.size(); at += directoryEntrySize) {
            if (isEncryptedPackageEntry(chunk.constData() + at))
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<QString> describeNonZipFile(QIODevice& file)
{
    const QByteArray start = file.peek(8);
    if (start.isEmpty())
        return QStringLiteral("is empty");
    if (start.startsWith("PK"))
        return std::nullopt;
    if (start.size() == 8 && std::memcmp(start.constData(), compoundFileSignature.data(), 8) == 0) {
        if (holdsEncryptedPackage(file)) {
            return QStringLiteral("is protected by a password; open it in your spreadsheet program, remove "
                                  "the password, save it and try again");
        }
        return QStringLiteral("is a workbook in the old .xls format; open it in your spreadsheet program, "
                              "save it as an .xlsx workbook and try again");
    }
    return QStringLiteral("is not an .xlsx workbook");
}

} // namespace quorlin
