#ifndef HMICHECK_TESTS_CHECKFIXTURE_H
#define HMICHECK_TESTS_CHECKFIXTURE_H

// A working directory of its own for each checker test: the loader finds
// packets and compact files below the current directory, so every test
// runs inside a fresh temporary directory with its description and a
// small packet.

#include "tests/support/zttest/currentdir.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace ZT {
class IDescriptionFiles;
}

namespace hctest {

class CheckTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string write(const std::string &relative, const std::string &text) const;
    // res/img.pak: flash\0.png, icons\home.png, icons\7.png, map\20.png.
    void writePacket() const;
    // Every finding of the description, as hmicheck prints them; its
    // files read through files (NULL: from the disk).
    std::string check(const std::string &configuration, bool compact, const ZT::IDescriptionFiles *files = NULL) const;

    zttest::TempDir dir{"hmicheck"};

private:
    zttest::CurrentDirectory cwd;
};

// The library of the test widget class CGauge (built beside the tests).
const char *gaugeLibrary();

} // namespace hctest

#endif
