#include "platform/basalt/dir.h"
#include "platform/basalt/xmlfile.h"

#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

ZT_USE_NAMESPACE

namespace {

// Changes the current directory for one test and restores it afterwards.
class CDirTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        saved = std::filesystem::current_path();
    }
    void TearDown() override { std::filesystem::current_path(saved); }

    zttest::TempDir dir{"basalt_system"};
    std::filesystem::path saved;
};

TEST_F(CDirTest, CurrentPathEndsWithASeparator)
{
    ASSERT_EQ(0, chdir(dir.path().c_str()));
    // Windows ends it with its own separator, which the loader's "res\"
    // follows.
    const std::string expected = std::filesystem::current_path().string() + (zttest::kWindows ? "\\" : "/");
    const CMultiByteString path = CDir::currentPath();
    EXPECT_EQ(expected, path.getString());

    // A relative name is appended directly.
    dir.write("res/forms.xml", "<root/>");
    CXmlFile file(CDir::currentPath() + "res/forms.xml", CXmlFile::EncodingUtf8);
    EXPECT_TRUE(file.isLoaded());
}

// "/" here, the drive's root such as "C:\" on Windows.
TEST_F(CDirTest, RootKeepsItsOneSeparator)
{
    const std::string root = std::filesystem::current_path().root_path().string();
    ASSERT_EQ(0, chdir(root.c_str()));
    EXPECT_EQ(root, CDir::currentPath().getString());
    EXPECT_EQ(root.back(), zttest::kWindows ? '\\' : '/');
}

TEST_F(CDirTest, RemovedDirectoryGivesEmpty)
{
    ZTTEST_POSIX_ONLY("Windows does not remove a directory that a process works in");
    const std::string doomed = dir.file("doomed");
    std::filesystem::create_directory(doomed);
    ASSERT_EQ(0, chdir(doomed.c_str()));
    ASSERT_EQ(0, rmdir(doomed.c_str()));
    EXPECT_TRUE(CDir::currentPath().isEmpty()) << CDir::currentPath().getString();
}

} // namespace
