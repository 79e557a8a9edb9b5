#ifndef HMICONVERT_TESTS_CONVERTFIXTURE_H
#define HMICONVERT_TESTS_CONVERTFIXTURE_H

// A working directory of its own for each converter test, with the image
// packet res/img.pak there and below out/, where the compact text goes
// and is read.

#include "tests/tools/hmiconvert/loadfacts.h"
#include "tests/support/zttest/currentdir.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace convtest {

class ConvertTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string write(const std::string &relative, const std::string &text) const;
    // res/img.pak and out/res/img.pak: flash\0.png, flash\1.png, icons\7.png,
    // icons\12.png, icons\home.png, map\20.png, map\21.png.
    void writePackets() const;

    // Converts hmi/main.xml (typed as on the system) into out/ and loads
    // both descriptions.
    struct RoundTrip {
        bool converted = false;
        std::vector<std::string> problems;
        std::vector<std::string> written;
        LoadFacts xml;
        LoadFacts compact;
    };
    RoundTrip roundTrip(int reserve = 0) const;

    zttest::TempDir dir{"hmiconvert"};

private:
    zttest::CurrentDirectory cwd;
};

// Lines joined, one a line, for readable differences.
std::string joined(const std::vector<std::string> &lines);

} // namespace convtest

#endif
