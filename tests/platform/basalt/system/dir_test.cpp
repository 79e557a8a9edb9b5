#include "platform/basalt/dir.h"
#include "platform/basalt/xmlfile.h"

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
    const std::string expected = std::filesystem::current_path().string() + "/";
    const CMultiByteString path = CDir::currentPath();
    EXPECT_EQ(expected, path.getString());

    // A relative name is appended directly.
    dir.write("res/forms.xml", "<root/>");
    CXmlFile file(CDir::currentPath() + "res/forms.xml", CXmlFile::EncodingUtf8);
    EXPECT_TRUE(file.isLoaded());
}

TEST_F(CDirTest, RootKeepsItsOneSeparator)
{
    ASSERT_EQ(0, chdir("/"));
    EXPECT_TRUE(CDir::currentPath() == "/");
}

TEST_F(CDirTest, RemovedDirectoryGivesEmpty)
{
    const std::string doomed = dir.file("doomed");
    std::filesystem::create_directory(doomed);
    ASSERT_EQ(0, chdir(doomed.c_str()));
    ASSERT_EQ(0, rmdir(doomed.c_str()));
    EXPECT_TRUE(CDir::currentPath().isEmpty()) << CDir::currentPath().getString();
}

} // namespace
