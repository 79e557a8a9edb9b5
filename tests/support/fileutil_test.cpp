/*
 * Checks that a file reads back byte for byte, that unreadable paths read as an empty string while
 * unwritable ones throw, and that the Linux-side helpers work on paths wine maps. Each test makes
 * its own TempDir and works beneath it.
 */
#include "tests/support/zttest/fileutil.h"

#include "tests/support/zttest/linuxside.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileUtil, WritesAndReadsEveryByte)
{
    const zttest::TempDir dir;
    std::string bytes;
    // The cast keeps the low byte, so the 768 characters run through 0 to 255 three times, with
    // NUL, CR and LF among them.
    for (int i = 0; i < 3 * 256; ++i)
        bytes += static_cast<char>(i);
    zttest::writeFile(dir.file("all.bin"), bytes);
    EXPECT_EQ(zttest::readFile(dir.file("all.bin")), bytes);
    zttest::writeFile(dir.file("all.bin"), "short");
    EXPECT_EQ(zttest::readFile(dir.file("all.bin")), "short"); // replaced, not overwritten in place
}

TEST(FileUtil, WhatCannotBeReadReadsAsEmpty)
{
    const zttest::TempDir dir;
    EXPECT_EQ(zttest::readFile(dir.file("missing")), "");
    EXPECT_EQ(zttest::readFile(dir.path()), "");
}

TEST(FileUtil, WritingWhereNoFileCanBeThrows)
{
    const zttest::TempDir dir;
    EXPECT_THROW(zttest::writeFile(dir.file("no/such/dir"), "x"), std::runtime_error);
    EXPECT_THROW(zttest::writeFile(dir.path(), "x"), std::runtime_error);
}

// Under wine, the Linux side runs programs with their status and sees the
// tests' files under the paths wine maps them to.
TEST(LinuxSide, RunsProgramsOnFilesWineMaps)
{
    if (!zttest::underWine())
        GTEST_SKIP() << "there is a Linux side only below wine";
    const zttest::TempDir dir;
    const std::string linuxPath = zttest::linuxPathOf(dir.write("sub/x.txt", "abc\n"));
    // On an empty path size() - 10 would wrap around and substr would throw.
    ASSERT_FALSE(linuxPath.empty());
    EXPECT_EQ(linuxPath.substr(linuxPath.size() - 10), "/sub/x.txt");
    EXPECT_TRUE(zttest::runLinuxProgram({"grep", "-qx", "abc", linuxPath}));
    // grep runs but exits with 1 for no match.
    EXPECT_FALSE(zttest::runLinuxProgram({"grep", "-qx", "abd", linuxPath}));
    EXPECT_FALSE(zttest::runLinuxProgram({"zt-no-such-program"}));
    EXPECT_TRUE(zttest::linuxPathOf(std::string()).empty());
}

} // namespace
