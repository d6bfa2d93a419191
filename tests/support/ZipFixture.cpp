/*
 * Writes and reads whole zip archives through libzip, with each member held in memory as a name
 * and its bytes. Trouble is reported as a GoogleTest failure instead of an error value.
 */
#include "support/ZipFixture.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

namespace quorlin {

void writeZip(const QString& path, const std::vector<ZipMember>& members)
{
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_NE(archive, nullptr) << "cannot create " << path.toStdString();
    for (const auto& [name, content] : members) {
        // libzip reads the bytes when the archive is closed, while `members` still holds them.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // The archive is written out here, so write errors show up at this point.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

std::vector<ZipMember> readZip(const QString& path)
{
    std::vector<ZipMember> members;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // ASSERT needs a function returning void, so the check is an EXPECT and the null archive is
    // handled separately.
    EXPECT_NE(archive, nullptr) << path.toStdString() << " is no zip archive (libzip error " << error << ")";
    if (!archive)
        return members;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t stat;
        zip_stat_index(archive, index, 0, &stat);
        // The size is that of the unpacked bytes, which zip_fread must deliver in full.
        std::string content(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        EXPECT_NE(file, nullptr) << stat.name;
        if (file) {
            EXPECT_EQ(zip_fread(file, content.data(), stat.size), static_cast<zip_int64_t>(stat.size));
            zip_fclose(file);
        }
        // A member that cannot be opened is still listed, filled with zero bytes.
        members.emplace_back(stat.name, content);
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return members;
}

} // namespace quorlin
