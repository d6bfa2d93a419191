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
    ASSERT_NE(archive, nullptr) << "cannot create " << path.toStdString();
    for (const auto& [name, content] : members) {
        // libzip reads the bytes when the archive is closed, while `members` still holds them.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

} // namespace quorlin
