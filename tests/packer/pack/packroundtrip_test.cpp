/*
 * Packs a directory tree once per pack method and checks the result at two levels. The raw bytes
 * of the pack are read first, so the index is verified without the library's own reader. Then the
 * reader returns each file by both of its read calls and finally extracts the whole pack, and
 * everything is compared with the tree as listed before packing. The list of methods drives both
 * the test parameters and their names.
 */
#include "packer/format/packmethod.h"
#include "packer/pack/binarypackersave.h"
#include "packer/pack/binarysearchpacker.h"

#include "tests/packer/pack/packtestsupport.h"
#include "tests/packer/pack/recordingconsole.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace packtest;

// A tree with text, long runs, noise, a 0-byte file, odd and even lengths,
// files larger than the coders' 65535-byte growth step, names with bytes
// above 0x7F and three directory levels.
void makeTree(const std::string &root)
{
    makeDir(root);
    makeDir(root + "/exc");
    makeDir(root + "/exc/deep");
    makeDir(root + "/exc/deep/deeper");
    // Holds no file, so listTree does not show it and it adds nothing to the count of 8 expected
    // below.
    makeDir(root + "/empty");
    writeText(root + "/readme.txt", "A small text file.\nWith two lines.\n");
    writeText(root + "/zero.bin", "");
    writeText(root + "/one.bin", "x");
    writeFile(root + "/exc/runs.bmp", Bytes(200000, 0x20));
    Bytes noise(150001);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (unsigned char &b : noise)
        b = static_cast<unsigned char>(random());
    writeFile(root + "/exc/noise.raw", noise);
    Bytes mixed;
    // Blocks of 300 bytes: 0 to 299 are 0xAB, 300 to 899 count up modulo 251, then 0xAB again from
    // 900, so runs and varied bytes alternate.
    for (int i = 0; i < 70000; ++i)
        mixed.push_back(static_cast<unsigned char>((i / 300) % 3 == 0 ? 0xAB : i % 251));
    writeFile(root + "/exc/deep/mixed.dat", mixed);
    writeFile(root + "/exc/deep/deeper/units.bin", Bytes{0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00});
    writeText(root + "/exc/deep/deeper/\xC3\xA9t\xC3\xA9.png", "accented name");
}

std::string entryNameOf(const std::string &relative)
{
    std::string name = relative;
    for (char &c : name)
        if (c == '/')
            c = '\\';
    return name;
}

class PackRoundTrip : public testing::TestWithParam<std::uint8_t> {};

TEST_P(PackRoundTrip, EveryFileComesBackUnchanged)
{
    const std::uint8_t method = GetParam();
    TempDir tmp;
    makeTree(tmp / "src");
    const auto original = listTree(tmp / "src");
    ASSERT_EQ(original.size(), 8u);

    RecordingConsole console;
    {
        // The block ends the saver's life before the pack is read back.
        ZT::CZTBinaryPackerSave saver(console);
        ASSERT_TRUE(saver.open(tmp / "src.pak"));
        EXPECT_TRUE(saver.packDirectory(tmp / "src", method));
    }
    EXPECT_EQ(console.errText, "");

    // Every entry carries the pack's method, but an odd-length file of a
    // 2-byte-unit pack, stored as it is.
    const Bytes pack = readFile(tmp / "src.pak");
    ASSERT_GE(pack.size(), 276u);
    EXPECT_EQ(pack[268 + 4], method);
    const std::uint32_t count = u32At(pack, 260);
    ASSERT_EQ(count, original.size());
    // Data starts right after the index, at 276 + 152 * 8 = 1492 for these 8 files, and each entry
    // must begin where the previous one's stored bytes end. The sum therefore has to finish at the
    // pack's size, with no gap or overlap.
    std::uint32_t expectedData = 276 + 152 * count;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 276 + 152 * i;
        const std::uint32_t originalSize = u32At(pack, at + 16);
        const std::uint8_t expectedMethod =
            (method == ZT::Rle16 && originalSize % 2) ? std::uint8_t{ZT::Stored} : method;
        EXPECT_EQ(pack[at + 20], expectedMethod) << i;
        EXPECT_EQ(u32At(pack, at + 4), expectedData) << i;
        expectedData += u32At(pack, at + 12);
    }
    EXPECT_EQ(expectedData, pack.size());

    ZT::CZTBinarySearchPacker reader;
    ASSERT_TRUE(reader.open(tmp / "src.pak"));
    for (const auto &file : original) {
        const std::string name = entryNameOf(file.first);
        char *data = nullptr;
        std::uint32_t size = 0;
        ASSERT_TRUE(reader.read(name, &data, &size)) << name;
        EXPECT_EQ(Bytes(data, data + size), file.second) << name;
        // The bytes were copied for the comparison above, so the reader's buffer can go back
        // before the second way of reading is tried.
        EXPECT_TRUE(reader.release(data));
        ZT::CAutoMemManager<char, ZT::CSimpleAlloc> buffer;
        ASSERT_TRUE(reader.readInto(name, buffer)) << name;
        EXPECT_EQ(Bytes(buffer.data(), buffer.data() + buffer.size()), file.second) << name;
    }

    makeDir(tmp / "out");
    reader.extractAll(tmp / "out" + "\\");
    EXPECT_EQ(reader.failedEntries(), 0u);
    EXPECT_EQ(listTree(tmp / "out"), original);
}

// Every method of the list, under its enumerator's name.
#define ZT_TEST_METHOD(name, ...) std::uint8_t{ZT::name},
const std::uint8_t kMethods[] = {ZT_PACK_METHODS(ZT_TEST_METHOD)};
#undef ZT_TEST_METHOD

std::string methodName(const testing::TestParamInfo<std::uint8_t> &param)
{
    switch (param.param) {
#define ZT_TEST_METHOD_NAME(name, ...)                                                                                 \
    case ZT::name:                                                                                                     \
        return #name;
        ZT_PACK_METHODS(ZT_TEST_METHOD_NAME)
#undef ZT_TEST_METHOD_NAME
    }
    return "unknown";
}

INSTANTIATE_TEST_SUITE_P(AllMethods, PackRoundTrip, testing::ValuesIn(kMethods), methodName);

} // namespace
