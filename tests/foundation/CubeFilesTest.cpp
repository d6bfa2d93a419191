#include "foundation/CubeFiles.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(CubeFiles, CubeFilesLieInTheFolderOfTheApplicationFile)
{
    struct Case {
        QString applicationFile;
        QString folder;
    };
    const Case cases[] = {
        {"/apps/Pellowyn.oqs", "/apps/"},
        // A separator at the very end adds no field.
        {"/apps/sub/", "/apps/"},
        {"Pellowyn.oqs", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applicationFile.toStdString());
        EXPECT_EQ(folderOf(c.applicationFile), c.folder);
        EXPECT_EQ(cubeDatabaseFile(c.applicationFile, "Sales 2026"), c.folder + "Sales 2026.OQF");
        EXPECT_EQ(localCubeFile(c.applicationFile, "Sales 2026"), c.folder + "Sales 2026.cub");
    }
    EXPECT_EQ(localCubeFileIn("/apps/sub/", "Untitled"), "/apps/sub/Untitled.cub");
    EXPECT_EQ(withFinalSeparator("/apps"), "/apps/");
    EXPECT_EQ(withFinalSeparator(""), "/");
}

} // namespace
} // namespace quorlin
