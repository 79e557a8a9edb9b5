#include "tests/support/zttest/fileutil.h"

#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileUtil, WritesAndReadsEveryByte)
{
    const zttest::TempDir dir;
    std::string bytes;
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

} // namespace
