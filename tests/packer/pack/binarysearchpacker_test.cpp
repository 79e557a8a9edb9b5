#include "packer/format/packmethod.h"
#include "packer/pack/binarysearchpacker.h"

#include "tests/packer/pack/packtestsupport.h"

#include "tests/packer/pack/recordingconsole.h"
#include "tests/support/zttest/allocationlimit.h"
#include "tests/support/zttest/sanitizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace packtest;

Bytes readEntry(ZT::CZTBinarySearchPacker &reader, const std::string &name, bool *ok)
{
    char *data = nullptr;
    std::uint32_t size = 0;
    *ok = reader.read(name, &data, &size);
    Bytes bytes;
    if (*ok) {
        bytes.assign(data, data + size);
        EXPECT_TRUE(reader.release(data));
    }
    return bytes;
}

class PackReader : public testing::Test {
protected:
    void SetUp() override
    {
        packPath = tmp / "r.pak";
        writeFile(packPath, buildPack({{"a.txt", textBytes("alpha")},
                                       {"exc\\b.png", textBytes("bravo!")},
                                       {"zero.bin", {}},
                                       {"a.txt", textBytes("duplicate")}}));
    }
    TempDir tmp;
    std::string packPath;
};

TEST_F(PackReader, ReadsEntriesByTheirExactName)
{
    ZT::CZTBinarySearchPacker reader;
    ASSERT_TRUE(reader.open(packPath));
    bool ok = false;
    EXPECT_EQ(readEntry(reader, "exc\\b.png", &ok), textBytes("bravo!"));
    EXPECT_TRUE(ok);
    // The first entry of a repeated name keeps it.
    EXPECT_EQ(readEntry(reader, "a.txt", &ok), textBytes("alpha"));

    ZT::CAutoMemManager<char, ZT::CSimpleAlloc> buffer;
    ASSERT_TRUE(reader.readInto("exc\\b.png", buffer));
    EXPECT_EQ(Bytes(buffer.data(), buffer.data() + buffer.size()), textBytes("bravo!"));
}

TEST_F(PackReader, NamesAreNotNormalised)
{
    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(packPath));
    const std::vector<std::string> missing = {"A.TXT", "\\a.txt", "exc/b.png", "EXC\\b.png", "a.tx", ""};
    for (const std::string &name : missing) {
        console.outText.clear();
        bool ok = true;
        readEntry(reader, name, &ok);
        EXPECT_FALSE(ok) << name;
        EXPECT_EQ(console.outText, "*****no find :" + name + "\n");
    }
    console.outText.clear();
    ZT::CAutoMemManager<char, ZT::CSimpleAlloc> buffer;
    EXPECT_FALSE(reader.readInto("A.TXT", buffer));
    EXPECT_EQ(console.outText, "*****no find :A.TXT\n");
    EXPECT_EQ(console.errText, "");
}

// A reader whose open failed (a missing file, a folder, no path, a file
// that is no pack) reads nothing, in any of its ways.
TEST_F(PackReader, AReaderThatDidNotOpenReadsNothing)
{
    writeFile(tmp / "junk.pak", textBytes("Vem-Pack-1.8.0.1"));
    for (const std::string &path : {tmp / "none.pak", tmp.path(), std::string(), tmp / "junk.pak"}) {
        RecordingConsole console;
        ZT::CZTBinarySearchPacker reader(console);
        EXPECT_FALSE(reader.open(path)) << path;
        char *data = nullptr;
        std::uint32_t size = 0;
        EXPECT_FALSE(reader.read("a.txt", &data, &size)) << path;
        EXPECT_EQ(nullptr, data) << path;
        ZT::CAutoMemManager<char, ZT::CSimpleAlloc> buffer;
        EXPECT_FALSE(reader.readInto("a.txt", buffer)) << path;
        EXPECT_FALSE(reader.release(nullptr)) << path;
    }
}

TEST_F(PackReader, ZeroByteEntryReadsAsAnEmptyArray)
{
    ZT::CZTBinarySearchPacker reader;
    ASSERT_TRUE(reader.open(packPath));
    char *data = nullptr;
    std::uint32_t size = 99;
    ASSERT_TRUE(reader.read("zero.bin", &data, &size));
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(reader.release(data));
    EXPECT_FALSE(reader.release(nullptr));
}

TEST_F(PackReader, ReportsAnArrayNotGivenBack)
{
    char *data = nullptr;
    std::uint32_t size = 0;
    RecordingConsole kept;
    {
        ZT::CZTBinarySearchPacker reader(kept);
        ASSERT_TRUE(reader.open(packPath));
        ASSERT_TRUE(reader.read("a.txt", &data, &size));
    }
    EXPECT_EQ(kept.outText, "memory leak!");
    delete[] data;

    RecordingConsole givenBack;
    {
        ZT::CZTBinarySearchPacker reader(givenBack);
        ASSERT_TRUE(reader.open(packPath));
        ASSERT_TRUE(reader.read("a.txt", &data, &size));
        ASSERT_TRUE(reader.release(data));
    }
    EXPECT_EQ(givenBack.outText, "");
}

TEST_F(PackReader, EmptyPackOpensAndFindsNothing)
{
    writeFile(packPath, buildPack({}));
    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(packPath));
    bool ok = true;
    readEntry(reader, "a.txt", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(console.outText, "*****no find :a.txt\n");
}

TEST_F(PackReader, ReadingWithoutAnOpenPackFails)
{
    ZT::CZTBinarySearchPacker reader;
    EXPECT_FALSE(reader.open(tmp / "missing.pak"));
    char *data = nullptr;
    std::uint32_t size = 0;
    EXPECT_FALSE(reader.read("a.txt", &data, &size));
    ASSERT_TRUE(reader.open(packPath));
    EXPECT_TRUE(reader.close());
    EXPECT_FALSE(reader.read("a.txt", &data, &size));
}

std::vector<std::string> namesInOrder(const ZT::CZTBinarySearchPacker &reader)
{
    std::vector<std::string> names;
    reader.forEachEntryName([&](const std::string &name) { names.push_back(name); });
    return names;
}

// Entries out of name order, repeated names, names that begin others,
// share their first 16 bytes, hold bytes above 0x7F or fill the whole
// field without a terminator: each found by its exact bytes with the first
// entry's data, and listed once, in the names' byte order.
TEST(PackReaderIndex, FindsAndListsNamesByTheirBytes)
{
    const std::string q127(127, 'q');
    const std::string q128(128, 'q');
    const std::vector<StoredFile> files = {
        {"b.png", textBytes("b first")},
        {"a\\z.png", textBytes("a\\z")},
        {"A.png", textBytes("capital A")},
        {"a", textBytes("a first")},
        {"ab", textBytes("ab")},
        {"\xE9t\xE9.png", textBytes("accents")},
        {"b.png", textBytes("b again")},
        {"images\\buttons\\ok_pressed.png", textBytes("pressed")},
        {"images\\buttons\\ok.png", textBytes("ok")},
        {q128, textBytes("128 q, no terminator")},
        {"zz.png", textBytes("zz")},
        {"a", textBytes("a again")},
        {"images\\buttons\\cancel.png", textBytes("cancel")},
        {q127, textBytes("127 q")},
        {"", textBytes("no name")},
    };
    TempDir tmp;
    writeFile(tmp / "i.pak", buildPack(files));
    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(tmp / "i.pak"));

    const std::vector<std::string> expectedOrder = {
        "",
        "A.png",
        "a",
        "a\\z.png",
        "ab",
        "b.png",
        "images\\buttons\\cancel.png",
        "images\\buttons\\ok.png",
        "images\\buttons\\ok_pressed.png",
        q127,
        q128,
        "zz.png",
        "\xE9t\xE9.png",
    };
    EXPECT_EQ(namesInOrder(reader), expectedOrder);

    const std::vector<std::pair<std::string, std::string>> found = {
        {"a", "a first"},         {"b.png", "b first"},  {"A.png", "capital A"},
        {"\xE9t\xE9.png", "accents"}, {q127, "127 q"},       {q128, "128 q, no terminator"},
        {"", "no name"},          {"images\\buttons\\ok.png", "ok"},
    };
    for (const auto &row : found) {
        bool ok = false;
        EXPECT_EQ(readEntry(reader, row.first, &ok), textBytes(row.second)) << row.first;
        EXPECT_TRUE(ok) << row.first;
    }
    for (const std::string &name : {std::string(129, 'q'), std::string("images\\buttons\\OK.png"),
                                    std::string("a\\"), std::string("b.pn"), std::string("b.png\0", 6)}) {
        console.outText.clear();
        bool ok = true;
        readEntry(reader, name, &ok);
        EXPECT_FALSE(ok) << name;
        EXPECT_EQ(console.outText, "*****no find :" + std::string(name.c_str()) + "\n");
    }
}

// Thousands of names, many alike (every length of one letter, one letter
// changed at every place, numbered files in a hundred directories), in an
// order of their own and some of them twice: every one found with its
// first entry's data, and the list in the order a sorted set of the same
// strings gives.
TEST(PackReaderIndex, ThousandsOfNamesAllFound)
{
    std::vector<std::string> names;
    for (std::size_t length = 1; length <= 128; ++length)
        names.push_back(std::string(length, 'x'));
    for (std::size_t at = 0; at < 40; ++at) {
        std::string name(40, 'm');
        name[at] = 'n';
        names.push_back(name);
    }
    for (unsigned i = 0; i < 4000; ++i)
        names.push_back("dir" + std::to_string(i % 100) + "\\file" + std::to_string(i * 7919 % 10007) + ".png");
    const std::size_t distinct = names.size();
    for (std::size_t i = 0; i < distinct; i += 9)
        names.push_back(names[i]); // repeated later in the index

    std::vector<StoredFile> files;
    for (std::size_t i = 0; i < names.size(); ++i)
        files.push_back({names[i], textBytes(std::to_string(i))});
    TempDir tmp;
    writeFile(tmp / "t.pak", buildPack(files));
    ZT::CZTBinarySearchPacker reader;
    ASSERT_TRUE(reader.open(tmp / "t.pak"));

    for (std::size_t i = 0; i < distinct; ++i) {
        bool ok = false;
        ASSERT_EQ(readEntry(reader, names[i], &ok), textBytes(std::to_string(i))) << names[i];
        ASSERT_TRUE(ok) << names[i];
    }
    const std::set<std::string> sorted(names.begin(), names.end());
    EXPECT_EQ(namesInOrder(reader), std::vector<std::string>(sorted.begin(), sorted.end()));
}

// A pack of one Stored entry "a.txt" (5 bytes at 428), changed by each row.
struct HostileRow {
    const char *what;
    std::function<void(Bytes &)> damage;
    bool opens;
    bool reads;
};

void putU32(Bytes &bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(PackReaderHostile, ChecksWhatTheIndexPromisesAgainstTheFile)
{
    // Entry field offsets: 276 + 4 dataOffset, + 12 storedSize, + 16 originalSize, + 20 method.
    const std::vector<HostileRow> rows = {
        {"intact", [](Bytes &) {}, true, true},
        {"17th byte of the signature not zero", [](Bytes &p) { p[16] = '!'; }, false, false},
        {"signature text differs", [](Bytes &p) { p[4] = 'X'; }, false, false},
        {"shorter than the head", [](Bytes &p) { p.resize(200); }, false, false},
        {"head without info record", [](Bytes &p) { p.resize(270); }, false, false},
        {"fileCount 0xFFFFFFFF", [](Bytes &p) { putU32(p, 260, 0xFFFFFFFFu); }, false, false},
        {"fileCount one past the index", [](Bytes &p) { putU32(p, 260, 2); p.resize(276 + 152 + 100); }, false, false},
        {"index cut short", [](Bytes &p) { p.resize(276 + 100); }, false, false},
        {"data cut short", [](Bytes &p) { p.resize(p.size() - 2); }, true, false},
        {"dataOffset past the end", [](Bytes &p) { putU32(p, 280, 1000); }, true, false},
        {"dataOffset wraps", [](Bytes &p) { putU32(p, 280, 0xFFFFFFFEu); }, true, false},
        {"storedSize past the end", [](Bytes &p) { putU32(p, 288, 0x7FFFFFFFu); }, true, false},
        {"unknown method", [](Bytes &p) { p[296] = 9; }, true, false},
        {"method 0", [](Bytes &p) { p[296] = 0; }, true, false},
        {"name without terminator", [](Bytes &p) { for (int i = 0; i < 128; ++i) p[297 + i] = 'q'; }, true, false},
    };
    for (const HostileRow &row : rows) {
        TempDir tmp;
        Bytes pack = buildPack({{"a.txt", textBytes("alpha")}});
        row.damage(pack);
        writeFile(tmp / "h.pak", pack);

        RecordingConsole console;
        bool opened = false;
        bool ok = false;
        bool intoOk = false;
        Bytes bytes;
        {
            ZT::CZTBinarySearchPacker reader(console);
            opened = reader.open(tmp / "h.pak");
            if (opened) {
                bytes = readEntry(reader, "a.txt", &ok);
                ZT::CAutoMemManager<char, ZT::CSimpleAlloc> buffer;
                intoOk = reader.readInto("a.txt", buffer);
            }
        }
        EXPECT_EQ(opened, row.opens) << row.what;
        EXPECT_EQ(ok, row.reads) << row.what;
        EXPECT_EQ(intoOk, row.reads) << row.what;
        if (row.reads) {
            EXPECT_EQ(bytes, textBytes("alpha")) << row.what;
        }
    }
}

// Things a user may name as a pack that are not one: refused, no entries, no hang.
TEST(PackReaderHostile, OpenRefusesWhatIsNoPack)
{
    TempDir tmp;
    makeDir(tmp / "dir.pak");
    writeFile(tmp / "empty.pak", {});
    writeFile(tmp / "headonly.pak", packHead(0, 0)); // the info record is missing
    for (const std::string &path : {tmp / "dir.pak", std::string("/dev/zero"), tmp / "empty.pak",
                                    tmp / "headonly.pak"}) {
        ZT::CZTBinarySearchPacker reader;
        EXPECT_FALSE(reader.open(path)) << path;
        char *data = nullptr;
        std::uint32_t size = 0;
        EXPECT_FALSE(reader.read("a.txt", &data, &size)) << path;
    }
}

TEST(PackReaderHostile, CodedEntryMustDecodeToExactlyItsOriginalSize)
{
    // Rle8 stream 82 41 01 42 decodes to "AAB" (3 bytes).
    const std::vector<std::pair<std::uint32_t, bool>> rows = {
        {3, true}, {2, false}, {4, false}, {0xFFFFFFFFu, false}, {0, false},
    };
    for (const auto &row : rows) {
        TempDir tmp;
        Bytes pack = buildPack({{"r.bin", Bytes{0x82, 0x41, 0x01, 0x42}, ZT::Rle8}});
        putU32(pack, 276 + 16, row.first);
        writeFile(tmp / "c.pak", pack);
        RecordingConsole console;
        ZT::CZTBinarySearchPacker reader(console);
        ASSERT_TRUE(reader.open(tmp / "c.pak"));
        bool ok = false;
        const Bytes bytes = readEntry(reader, "r.bin", &ok);
        const std::string err = console.errText;
        EXPECT_EQ(ok, row.second) << "originalSize " << row.first;
        if (row.second) {
            EXPECT_EQ(bytes, textBytes("AAB"));
        } else {
            EXPECT_EQ(err, "*****damaged entry, not read :r.bin\n");
        }
    }
}

// A writer that codes an odd-length file with Rle16 covers only its whole
// 2-byte units; the entry keeps the file's size, and the last byte the
// stream does not carry reads back as 0.
TEST(PackReaderCoded, Rle16EntryOfOddLengthReadsItsWholeUnits)
{
    const struct {
        const char *what;
        Bytes coded;
        std::uint32_t originalSize;
        Bytes expected;
    } rows[] = {
        {"two units and a byte", Bytes{0x82, 0x01, 0x00}, 5, Bytes{0x01, 0x00, 0x01, 0x00, 0x00}},
        {"a lone byte: no unit, an empty stream", Bytes{}, 1, Bytes{0x00}},
    };
    for (const auto &row : rows) {
        TempDir tmp;
        Bytes pack = buildPack({{"odd.bin", row.coded, ZT::Rle16}});
        putU32(pack, 276 + 16, row.originalSize);
        writeFile(tmp / "o.pak", pack);
        ZT::CZTBinarySearchPacker reader;
        ASSERT_TRUE(reader.open(tmp / "o.pak"));
        bool ok = false;
        EXPECT_EQ(readEntry(reader, "odd.bin", &ok), row.expected) << row.what;
        EXPECT_TRUE(ok) << row.what;
        ZT::CAutoMemManager<char, ZT::CSimpleAlloc> buffer;
        EXPECT_TRUE(reader.readInto("odd.bin", buffer)) << row.what;
        EXPECT_EQ(Bytes(buffer.data(), buffer.data() + buffer.size()), row.expected) << row.what;
    }
}

// Damaged coded entries whose original size no stream of their stored size
// could fill, read with 128 MiB to allocate: refused as damaged before
// anything of that size is asked for. Each stored region is 4 MiB. The
// limit is the reader's C++ allocator in this process (every system), and
// on POSIX also the address space of VemPackerWin reading them with "-s",
// the C allocator included (not under AddressSanitizer, whose shadow memory
// alone is far larger).
TEST(PackReaderHostile, OriginalSizeBeyondWhatTheStreamFillsAllocatesNothing)
{
    constexpr std::uint32_t kStored = 4u << 20;
    constexpr std::size_t kLimit = 128u << 20;
    const struct {
        const char *what;
        std::uint8_t method;
        unsigned char fill;
        std::uint32_t originalSize;
    } rows[] = {
        // 480 MiB: more than two bytes' 127 (254 MiB at the most)
        {"Rle8, beyond its longest repeats", ZT::Rle8, 0xFF, 120 * kStored},
        // within the 254 MiB bound, but the repeats decode to exactly 254 MiB
        {"Rle8, within the bound but not what the stream says", ZT::Rle8, 0xFF, 200u << 20},
        // 508 MiB: more than eight 18-byte references per 17 bytes (33.9 MiB)
        {"Lzss, beyond its longest references", ZT::Lzss, 0x00, 127 * kStored},
        // 480 MiB: more than 127 units per three bytes (338.7 MiB at the most)
        {"Rle16, beyond its longest repeats", ZT::Rle16, 0xFF, 120 * kStored},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TempDir tmp;
        Bytes pack = buildPack({{"x.bin", Bytes(kStored, row.fill), row.method}});
        putU32(pack, 276 + 16, row.originalSize);
        writeFile(tmp / "d.pak", pack);
        {
            RecordingConsole console;
            ZT::CZTBinarySearchPacker reader(console);
            ASSERT_TRUE(reader.open(tmp / "d.pak"));
            char *data = nullptr;
            std::uint32_t size = 0;
            ZT::CAutoMemManager<char, ZT::CSimpleAlloc> buffer;
            bool read = true;
            bool readInto = true;
            std::size_t largest = 0;
            {
                const zttest::AllocationLimit limit(kLimit);
                read = reader.read("x.bin", &data, &size);
                readInto = reader.readInto("x.bin", buffer);
                largest = limit.largestRequest();
            }
            EXPECT_FALSE(read);
            EXPECT_EQ(data, nullptr);
            EXPECT_FALSE(readInto);
            EXPECT_EQ(buffer.size(), 0u);
            // A damaged entry costs at most its stored size.
            EXPECT_LE(largest, kStored);
            EXPECT_EQ(console.errText, "*****damaged entry, not read :x.bin\n*****damaged entry, not read :x.bin\n");
            EXPECT_EQ(console.outText, "");
        }
#if !defined(_WIN32) && !ZTTEST_NO_ADDRESS_LIMIT
        zttest::RunOptions options;
        options.cwd = tmp.path();
        options.addressLimit = kLimit;
        const RunResult r = zttest::runProgram(VEMPACKERWIN_PATH, {"-s", "d.pak", "x.bin"}, options);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "*****damaged entry, not read :x.bin\n");
        EXPECT_EQ(readFile(tmp / "d:/sample.jpg"), Bytes{});
#endif
    }
}

TEST(PackReaderHostile, ConfinedNameTable)
{
    const std::vector<std::pair<std::string, bool>> rows = {
        {"a.png", true},       {"exc\\a.png", true}, {"a\\b\\c\\d.png", true}, {"..a", true},
        {"a..", true},         {"a\\.\\b", true},    {"12:00.png", true},      {"", false},
        {"..", false},         {"..\\x", false},     {"a\\..", false},         {"a/../b", false},
        {"\\x", false},        {"/x", false},        {"C:\\x", false},         {"z:", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ZT::isConfinedEntryName(row.first), row.second) << '"' << row.first << '"';
}

} // namespace
