// The pack records on disk, byte for byte.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "packer/format/packmethod.h"
#include "packer/format/packrecords.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Overwrites bytes already there and never grows the buffer. std::copy does not check the end, so
// offset plus the length of value must stay within bytes.
void place(Bytes &bytes, std::size_t offset, const Bytes &value)
{
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Copies the characters without their terminator. The zero that ends the text in an expected
// record comes from the buffer's own zero fill.
void placeText(Bytes &bytes, std::size_t offset, const char *text)
{
    std::memcpy(bytes.data() + offset, text, std::strlen(text));
}

// These numbers are the disk format itself, so they are written as literals. The index starts at
// 276 = 268 + 8, right behind the head and the info record.
TEST(PackRecords, SizesAndMethodCodes)
{
    EXPECT_EQ(ZT::kFileHeadSize, 268u);
    EXPECT_EQ(ZT::kFileInforSize, 8u);
    EXPECT_EQ(ZT::kFileAttribSize, 152u);
    EXPECT_EQ(ZT::kIndexOffset, 276u);
    EXPECT_EQ(ZT::Stored, 1);
    EXPECT_EQ(ZT::Rle8, 2);
    EXPECT_EQ(ZT::Rle16, 3);
    EXPECT_EQ(ZT::Lzss, 4);
}

TEST(PackRecords, FileHeadLayout)
{
    // Each count has four different bytes, so a wrong byte order or two swapped fields would show:
    // 0x04030201 must be written as 01 02 03 04, low byte first.
    ZT::FileHead head = ZT::makeFileHead();
    head.dirCount = 0x04030201;
    head.fileCount = 0x0D0C0B0A;
    // Left-overs after the terminator and in the reserved bytes never reach the pack.
    head.signature[20] = 'x';
    // The signature text is 16 characters, so its terminator sits at index 16. This index is the
    // last of the 256-byte field, and index 20 lies just behind the terminator.
    head.signature[255] = 'y';
    head.reserved[0] = 1;
    head.reserved[1] = 2;

    Bytes expected(268, 0);
    placeText(expected, 0, "Vem-Pack-1.8.0.1");
    place(expected, 256, {0x01, 0x02, 0x03, 0x04});
    place(expected, 260, {0x0A, 0x0B, 0x0C, 0x0D});
    // The characters '1' and '8' without a terminator. The two reserved bytes after them, 266 and
    // 267, stay zero in the expected record.
    place(expected, 264, {0x31, 0x38});

    // Filled with 0xEE rather than zero, so that a byte the writer skips differs from the expected
    // record instead of passing as a zero.
    Bytes written(268, 0xEE);
    ZT::putFileHead(written.data(), head);
    EXPECT_EQ(written, expected);

    // Reads the bytes laid out by hand, not the written ones, so a mistake shared by writer and
    // reader cannot cancel itself out.
    const ZT::FileHead back = ZT::getFileHead(expected.data());
    EXPECT_TRUE(ZT::hasPackSignature(back));
    EXPECT_EQ(back.dirCount, 0x04030201u);
    EXPECT_EQ(back.fileCount, 0x0D0C0B0Au);
    EXPECT_EQ(back.formatVersion[0], '1');
    EXPECT_EQ(back.formatVersion[1], '8');
}

TEST(PackRecords, MadeHeadIsSignatureCountsZeroVersion18)
{
    Bytes expected(268, 0);
    placeText(expected, 0, "Vem-Pack-1.8.0.1");
    place(expected, 264, {0x31, 0x38});
    Bytes written(268, 0xEE);
    ZT::putFileHead(written.data(), ZT::makeFileHead());
    EXPECT_EQ(written, expected);
}

TEST(PackRecords, SignatureCheck)
{
    // The 17th byte decides several rows: a text going on with '2' has the same first 16 bytes as
    // the real signature, and comparing only those would accept it.
    const struct {
        const char *label;
        Bytes field; // the first bytes of the signature field, the rest zero
        bool accepted;
    } rows[] = {
        {"exact text and terminator", Bytes{'V', 'e', 'm', '-', 'P', 'a', 'c', 'k', '-', '1', '.', '8', '.', '0', '.', '1', 0}, true},
        {"meaningless bytes after the terminator", Bytes{'V', 'e', 'm', '-', 'P', 'a', 'c', 'k', '-', '1', '.', '8', '.', '0', '.', '1', 0, 'z', 'z'}, true},
        {"17th byte not zero", Bytes{'V', 'e', 'm', '-', 'P', 'a', 'c', 'k', '-', '1', '.', '8', '.', '0', '.', '1', '2'}, false},
        {"17th byte a blank", Bytes{'V', 'e', 'm', '-', 'P', 'a', 'c', 'k', '-', '1', '.', '8', '.', '0', '.', '1', ' '}, false},
        {"other version", Bytes{'V', 'e', 'm', '-', 'P', 'a', 'c', 'k', '-', '1', '.', '8', '.', '0', '.', '2', 0}, false},
        {"lower case", Bytes{'v', 'e', 'm', '-', 'p', 'a', 'c', 'k', '-', '1', '.', '8', '.', '0', '.', '1', 0}, false},
        {"text cut short", Bytes{'V', 'e', 'm', '-', 'P', 'a', 'c', 'k', 0}, false},
        {"all zero", Bytes{}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        Bytes raw(268, 0);
        place(raw, 0, row.field);
        EXPECT_EQ(ZT::hasPackSignature(ZT::getFileHead(raw.data())), row.accepted);
    }
}

TEST(PackRecords, FileInforLayout)
{
    ZT::FileInfor info;
    // infoLength is not set here, yet the record must begin with 8, which is its own size. The
    // reserved bytes set to 9 must come out as zero.
    info.method = ZT::Lzss;
    info.reserved[0] = 9;
    info.reserved[2] = 9;
    Bytes written(8, 0xEE);
    ZT::putFileInfor(written.data(), info);
    EXPECT_EQ(written, (Bytes{0x08, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00}));

    // The top bit is set to show that the length is put together unsigned: 08 01 00 80 reads as
    // 0x80000108. The temporary vector lives until the call has returned.
    const ZT::FileInfor back = ZT::getFileInfor(Bytes{0x08, 0x01, 0x00, 0x80, 0x02, 0x00, 0x00, 0x00}.data());
    EXPECT_EQ(back.infoLength, 0x80000108u);
    EXPECT_EQ(back.method, 2);
}

// The entry of a 10-byte a.txt stored as the first of one entry.
TEST(PackRecords, FileAttribLayout)
{
    ZT::FileAttrib attrib;
    attrib.entryOffset = 276;
    attrib.dataOffset = 428;
    attrib.sizeHigh = 0;
    attrib.storedSize = 10;
    attrib.originalSize = 10;
    attrib.method = ZT::Stored;
    ASSERT_TRUE(ZT::setEntryName(attrib, "a.txt"));
    attrib.reserved[1] = 7;

    Bytes expected(152, 0);
    // 276 is 0x0114, hence 14 01. The data offset 428 = 276 + 152 is 0x01AC, hence AC 01. Bytes 8
    // to 11, the high size, stay zero from the fill.
    place(expected, 0, {0x14, 0x01, 0x00, 0x00});
    place(expected, 4, {0xAC, 0x01, 0x00, 0x00});
    place(expected, 12, {0x0A, 0x00, 0x00, 0x00});
    place(expected, 16, {0x0A, 0x00, 0x00, 0x00});
    place(expected, 20, {0x01});
    placeText(expected, 21, "a.txt");

    Bytes written(152, 0xEE);
    ZT::putFileAttrib(written.data(), attrib);
    EXPECT_EQ(written, expected);
}

TEST(PackRecords, FileAttribFieldsAtTheirOffsets)
{
    // Bytes 0 to 19 count up from 0x01 to 0x14, so a field read from a wrong offset gives a wrong
    // value.
    Bytes raw(152, 0);
    place(raw, 0, {0x01, 0x02, 0x03, 0x04});
    place(raw, 4, {0x05, 0x06, 0x07, 0x08});
    place(raw, 8, {0x09, 0x0A, 0x0B, 0x0C});
    place(raw, 12, {0x0D, 0x0E, 0x0F, 0x10});
    place(raw, 16, {0x11, 0x12, 0x13, 0x14});
    place(raw, 20, {0x03});
    placeText(raw, 21, "exc\\sample.png");

    const ZT::FileAttrib attrib = ZT::getFileAttrib(raw.data());
    EXPECT_EQ(attrib.entryOffset, 0x04030201u);
    EXPECT_EQ(attrib.dataOffset, 0x08070605u);
    EXPECT_EQ(attrib.sizeHigh, 0x0C0B0A09u);
    EXPECT_EQ(attrib.storedSize, 0x100F0E0Du);
    EXPECT_EQ(attrib.originalSize, 0x14131211u);
    EXPECT_EQ(attrib.method, ZT::Rle16);
    EXPECT_EQ(ZT::entryName(attrib), "exc\\sample.png");

    Bytes again(152, 0xEE);
    // Writing back gives the same record only because raw is zero after the name and in the
    // reserved bytes, which the writer clears.
    ZT::putFileAttrib(again.data(), attrib);
    EXPECT_EQ(again, raw);
}

// Bytes after the name's terminator are written as zero.
TEST(PackRecords, FileAttribNameIsZeroFilled)
{
    ZT::FileAttrib attrib;
    std::memcpy(attrib.name, "long-name.png", 14);
    // Six bytes take in the terminator, so "ame.png" from the longer name is left behind it.
    std::memcpy(attrib.name, "x.png", 6);
    attrib.name[127] = 'q';
    Bytes written(152, 0xEE);
    ZT::putFileAttrib(written.data(), attrib);
    Bytes expectedName(128, 0);
    placeText(expectedName, 0, "x.png");
    // The name field covers bytes 21 to 148, and the three reserved bytes 149 to 151 close the
    // record.
    EXPECT_EQ(Bytes(written.begin() + 21, written.begin() + 149), expectedName);
    EXPECT_EQ(Bytes(written.begin() + 149, written.end()), Bytes(3, 0));
}

TEST(PackRecords, EntryNameLimits)
{
    // The field has 128 bytes and one is kept for the terminator, so 127 is the longest name. A
    // zero inside a name would end it early when read back. That row passes the length 3, or the
    // string would stop at "a".
    const struct {
        const char *label;
        std::string name;
        bool stored;
    } rows[] = {
        {"empty", "", true},
        {"127 bytes", std::string(127, 'n'), true},
        {"128 bytes", std::string(128, 'n'), false},
        {"holding a zero byte", std::string("a\0b", 3), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        ZT::FileAttrib attrib;
        // A known name first, to show that a refused one leaves the entry as it was.
        ZT::setEntryName(attrib, "before");
        EXPECT_EQ(ZT::setEntryName(attrib, row.name), row.stored);
        EXPECT_EQ(ZT::entryName(attrib), row.stored ? row.name : "before");
    }
}

// A damaged index may hold a name with no terminator: it is read as its
// 128 bytes, never past the field.
TEST(PackRecords, UnterminatedNameStaysInsideTheField)
{
    Bytes raw(152, 0);
    std::memset(raw.data() + 21, 'n', 128);
    // Marks the bytes right behind the name, so that reading on past the field would add an 'r' to
    // the result.
    place(raw, 149, {'r', 'r', 'r'});
    const ZT::FileAttrib attrib = ZT::getFileAttrib(raw.data());
    EXPECT_EQ(ZT::entryName(attrib), std::string(128, 'n'));
}

} // namespace
