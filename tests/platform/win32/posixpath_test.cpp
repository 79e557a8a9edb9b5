/*
 * Checks that toPosixPath turns backslashes into slashes one for one and leaves everything else
 * alone.
 */
#include "platform/win32/posixpath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PosixPath, EveryBackslashBecomesASlash)
{
    const struct {
        const char *path;
        const char *posix;
    } rows[] = {
        {"d:\\sample\\exc\\a.png", "d:/sample/exc/a.png"},
        {"\\\\server\\share", "//server/share"},
        {"already/posix", "already/posix"},
        {"mixed\\and/both\\", "mixed/and/both/"},
        {"", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ZT::toPosixPath(row.path), row.posix) << row.path;
    // A null path gives an empty string, just as an empty path does.
    EXPECT_EQ(ZT::toPosixPath(nullptr), "");
}

} // namespace
