#ifndef FORMLOOM_TESTS_LOADERFIXTURE_H
#define FORMLOOM_TESTS_LOADERFIXTURE_H

// A working directory of its own for each loader test: the loader finds
// image packets below the current directory ("res\<name>"), so every test
// runs inside a fresh temporary directory and writes its description files
// and packs there.

#include "tests/platform/vitrine/resources/testpacks.h"
#include "tests/support/zttest/currentdir.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fltest {

class LoaderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes text to relative below the working directory.
    std::string write(const std::string &relative, const std::string &text) const;
    // A pack at res/<name> holding the files, stored.
    void pack(const std::string &name, const std::vector<vrtest::PackFile> &files) const;

    zttest::TempDir dir{"formloom"};

private:
    zttest::CurrentDirectory cwd;
};

// A configuration path as typed on this system: on Windows, where only a
// backslash ends the configuration's directory, with backslashes (and a
// drive, when the path has a root).
std::string typedPath(const std::string &path);

// One XML file: the root element around body.
std::string xml(const std::string &body);

// Reads a pixel of the screen as 0xRRGGBB.
unsigned screenPixel(int x, int y);

} // namespace fltest

#endif
