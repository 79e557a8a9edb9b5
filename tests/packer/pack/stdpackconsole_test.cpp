/*
 * Opens one file through two handles, a buffered one for out and an unbuffered one for err, and
 * compares the bytes that arrive.
 */
#include "packer/pack/stdpackconsole.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Both streams into one file: what err writes comes after what out wrote
// before it, though out is buffered.
TEST(StdPackConsole, WritesTheBytesAndKeepsTheStreamsInOrder)
{
    const zttest::TempDir dir("zt_packconsole");
    const std::string path = dir / "both.txt";
    // In append mode each write lands at the current end of the file, so the file shows the order
    // in which the texts were really written.
    std::FILE *file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::setvbuf(file, nullptr, _IOFBF, 4096), 0);
    std::FILE *errFile = std::fopen(path.c_str(), "ab");
    ASSERT_NE(errFile, nullptr);
    std::setvbuf(errFile, nullptr, _IONBF, 0);
    {
        ZT::CStdPackConsole console(file, errFile);
        console.out("Successed save FileHead !\n");
        console.outf("%s", "");
        console.err("\t  optional parameters error !\n");
        console.out("after\n");
    }
    // Text may wait in a buffer until its handle is closed, so both are closed before reading.
    std::fclose(errFile);
    std::fclose(file);
    EXPECT_EQ(zttest::readFile(path), "Successed save FileHead !\n\t  optional parameters error !\nafter\n");
}

} // namespace
