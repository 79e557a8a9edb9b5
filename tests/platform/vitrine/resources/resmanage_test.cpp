/*
 * Checks CResManage: its registry of images by name, its numbered image slots, the search for the
 * entry whose file name is a number, and its behaviour over missing or damaged packets. The
 * registry and slot tests use a manager made with no path, since neither needs a packet. An image
 * accepted by either place belongs to the manager from then on, while a refused one stays with the
 * caller, and the tests free their images by that rule. The packet tests lay packs in temporary
 * folders, and the last one runs vitrine_child to see that nothing is printed.
 */
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"

#include "packer/format/packmethod.h"
#include "tests/platform/vitrine/child/vitrinechild.h"
#include "tests/platform/vitrine/resources/testpacks.h"
#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

ZT_USE_NAMESPACE
using vrtest::PackFile;

namespace {

TEST(ImageRegistry, FindsWhatWasRegisteredUnderItsExactName)
{
    // No packet is opened; the registry works without one.
    CResManage resources(nullptr);
    auto *home = new CHMIImage("icons\\home.png", &resources);
    // Giving an image its manager does not register it; only registerImageRes makes it findable.
    EXPECT_EQ(nullptr, resources.findImageRes("icons\\home.png"));
    ASSERT_TRUE(resources.registerImageRes("icons\\home.png", home));
    EXPECT_EQ(home, resources.findImageRes("icons\\home.png"));
    EXPECT_EQ(nullptr, resources.findImageRes("icons/home.png"));
    EXPECT_EQ(nullptr, resources.findImageRes("ICONS\\home.png"));
    EXPECT_EQ(nullptr, resources.findImageRes("home.png"));

    // Names are any text, the empty one included.
    auto *unnamed = new CHMIImage("", &resources);
    ASSERT_TRUE(resources.registerImageRes("", unnamed));
    EXPECT_EQ(unnamed, resources.findImageRes(""));
    EXPECT_EQ(home, resources.findImageRes("icons\\home.png"));
}

// An image may sit in one place only, the registry or a slot of the manager it was made with;
// otherwise two owners would delete it.
TEST(ImageRegistry, RefusesWhatItCouldNotOwnOnce)
{
    CResManage resources(nullptr);
    CResManage elsewhere(nullptr);
    auto *kept = new CHMIImage("a.png", &resources);
    ASSERT_TRUE(resources.registerImageRes("a.png", kept));
    auto *inSlot = new CHMIImage("7", &resources);
    ASSERT_TRUE(resources.setImageAt(7, inSlot));

    // Each refused image is still the caller's.
    std::unique_ptr<CHMIImage> second(new CHMIImage("a.png", &resources));
    // These are declared after both managers, so they are destroyed first, while the managers they
    // point to still exist.
    std::unique_ptr<CHMIImage> foreign(new CHMIImage("b.png", &elsewhere));
    std::unique_ptr<CHMIImage> orphan(new CHMIImage("c.png", nullptr));
    const struct
    {
        const char *what;
        const char *name;
        CHMIImage *image;
    } rows[] = {
        {"a name taken", "a.png", second.get()},
        {"no image", "n.png", nullptr},
        {"an image registered already", "again.png", kept},
        {"an image in a slot", "seven.png", inSlot},
        {"an image of another manager", "b.png", foreign.get()},
        {"an image of no manager", "c.png", orphan.get()},
    };
    for (const auto &row : rows) {
        EXPECT_FALSE(resources.registerImageRes(row.name, row.image)) << row.what;
        // A refusal leaves the registry as it was: "a.png" still gives the first image, and the
        // other names give nothing.
        EXPECT_EQ(std::string(row.name) == "a.png" ? kept : nullptr, resources.findImageRes(row.name)) << row.what;
    }
    // The rule holds the other way round too: an image in the registry cannot also enter a slot.
    EXPECT_FALSE(resources.setImageAt(8, kept));
    EXPECT_FALSE(resources.setImageAt(9, foreign.get()));
    EXPECT_EQ(nullptr, resources.imageAt(8));
    EXPECT_EQ(nullptr, resources.imageAt(9));
}

TEST(ImageSlots, EmptyWhenMade)
{
    CResManage resources(nullptr);
    // MaxImageSlot is itself a valid number, hence the <= in the loop.
    for (zt_int32 number = 0; number <= CResManage::MaxImageSlot; ++number)
        EXPECT_EQ(nullptr, resources.imageAt(number)) << number;
}

TEST(ImageSlots, ZeroToTwoHundredHoldAnImageOthersAreRefused)
{
    // Both ends of the range and the numbers just past them, then the extremes of 32 bits, which
    // must be refused before they are used as an index.
    const struct
    {
        zt_int32 number;
        bool accepted;
    } rows[] = {
        {0, true}, {1, true}, {7, true}, {199, true}, {200, true},
        {201, false}, {-1, false}, {1000, false}, {INT32_MIN, false}, {INT32_MAX, false},
    };
    CResManage resources(nullptr);
    for (const auto &row : rows) {
        std::unique_ptr<CHMIImage> image(new CHMIImage(std::to_string(row.number).c_str(), &resources));
        EXPECT_EQ(row.accepted, resources.setImageAt(row.number, image.get())) << row.number;
        if (row.accepted) {
            EXPECT_EQ(image.get(), resources.imageAt(row.number)) << row.number;
            // The slot owns the image now, so the unique_ptr has to let go or it would be deleted
            // twice. A refused image is left to the unique_ptr.
            image.release();
        } else {
            // Asking for a number out of range is allowed and gives null, as an empty slot does.
            EXPECT_EQ(nullptr, resources.imageAt(row.number)) << row.number;
        }
    }
    // Neighbours of the filled slots stayed empty.
    EXPECT_EQ(nullptr, resources.imageAt(2));
    EXPECT_EQ(nullptr, resources.imageAt(198));
}

TEST(ImageSlots, ASlotTakenOrNoImageIsRefused)
{
    CResManage resources(nullptr);
    auto *first = new CHMIImage("3", &resources);
    ASSERT_TRUE(resources.setImageAt(3, first));
    std::unique_ptr<CHMIImage> second(new CHMIImage("3", &resources));
    // A taken slot is not overwritten: the first image stays, and the second remains the caller's.
    EXPECT_FALSE(resources.setImageAt(3, second.get()));
    EXPECT_EQ(first, resources.imageAt(3));
    EXPECT_FALSE(resources.setImageAt(4, nullptr));
    EXPECT_EQ(nullptr, resources.imageAt(4));
    // An image in a slot is not in the registry, and the other way round.
    EXPECT_EQ(nullptr, resources.findImageRes("3"));
}

// One pack and one question to it; an empty expected text means that no entry qualifies.
struct NumberRow
{
    const char *what;
    std::vector<std::string> entries;  // in the order the pack's file lists them
    zt_int32 number;
    const char *expected;
};

class EntryForNumberTest : public testing::TestWithParam<NumberRow>
{
};

TEST_P(EntryForNumberTest, FirstEntryInIndexOrderWhoseFileNameIsTheNumber)
{
    const NumberRow &row = GetParam();
    zttest::TempDir dir("zt_vitrine_numbers");
    std::vector<PackFile> files;
    // The entries are laid in the order of the row, which can differ from the index order the
    // search follows.
    for (const std::string &name : row.entries)
        files.push_back({name, "bytes of " + name});
    CResManage resources(vrtest::layPack(dir / "img.pak", files).c_str());
    ASSERT_TRUE(resources.isOpen());
    EXPECT_EQ(std::string(row.expected), resources.entryForNumber(row.number).getString());
}

// The file name is what follows the last backslash, up to its last dot, and it must be digits
// only: "7.tar.png" leaves "7.tar" and fails. The index is sorted by name, so with "7.png" and
// "0\7.png" the second wins, as '0' sorts before '7'. Values are not wrapped to 32 bits:
// 4294967303 is 2^32 + 7 and must not pass for 7, nor 2147483648 for INT32_MIN.
const NumberRow kNumberRows[] = {
    {"plain", {"7.png"}, 7, "7.png"},
    {"in a folder", {"icons\\7.bmp"}, 7, "icons\\7.bmp"},
    {"two folders deep", {"a\\b\\12.jpg"}, 12, "a\\b\\12.jpg"},
    {"no extension", {"7"}, 7, "7"},
    {"dot in the folder only", {"icons.v2\\7"}, 7, "icons.v2\\7"},
    {"last dot ends the number", {"7.tar.png"}, 7, ""},
    {"leading zeros", {"007.png"}, 7, "007.png"},
    {"zero", {"0.png"}, 0, "0.png"},
    {"zeros", {"000.png"}, 0, "000.png"},
    {"index order, not file order", {"icons\\7.png", "7.png"}, 7, "7.png"},
    {"a folder sorting first", {"7.png", "0\\7.png"}, 7, "0\\7.png"},
    {"leading zeros sort first", {"7.png", "07.png"}, 7, "07.png"},
    {"other numbers skipped", {"6.png", "70.png", "17.png", "8\\7.png"}, 7, "8\\7.png"},
    {"a number with letters", {"7a.png", "a7.png", "x\\7x"}, 7, ""},
    {"a sign is not a digit", {"+7.png", "-7.png", " 7.png"}, 7, ""},
    {"no name before the dot", {".png", "icons\\.7"}, 7, ""},
    {"a folder named as the number", {"7\\home.png"}, 7, ""},
    {"beyond 32 bits", {"4294967303.png"}, 7, ""},
    {"largest", {"2147483647.png"}, 2147483647, "2147483647.png"},
    {"past the largest", {"2147483648.png"}, INT32_MIN, ""},
    {"negative asked", {"1.png"}, -1, ""},
    {"above 200 is a number too", {"201.png"}, 201, "201.png"},
    {"empty pack", {}, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, EntryForNumberTest, testing::ValuesIn(kNumberRows),
                         [](const testing::TestParamInfo<NumberRow> &param) {
                             // gtest takes only letters, digits and underscores in a test name, so
                             // "in a folder" becomes in_a_folder. Two rows whose texts differ only
                             // in other characters would clash.
                             std::string name = param.param.what;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(EntryForNumber, NamesFromTheWritersTreeCarryBackslashes)
{
    zttest::TempDir dir("zt_vitrine_numbers");
    // Unlike layPack's rows above, this tree is given with slashes, and the names found must have
    // backslashes.
    const std::string pack = vrtest::packTree(dir, {{"icons/7.bmp", "b"}, {"other/5.png", "p"}}, Stored);
    CResManage resources(pack.c_str());
    ASSERT_TRUE(resources.isOpen());
    EXPECT_STREQ("icons\\7.bmp", resources.entryForNumber(7).getString());
    EXPECT_STREQ("other\\5.png", resources.entryForNumber(5).getString());
    EXPECT_STREQ("", resources.entryForNumber(6).getString());
}

TEST(PacketPath, BackslashesSeparateFolders)
{
    zttest::TempDir dir("zt_vitrine_path");
    vrtest::packTree(dir, {{"a.txt", "abc"}}, Lzss, "res/img.pak");
    // The pack is written with a slash in its path and opened with backslashes, so the manager has
    // to convert them where the system's separator is a slash.
    CResManage resources((dir.path() + "\\res\\img.pak").c_str());
    ASSERT_TRUE(resources.isOpen());
    char *data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(resources.readEntry("a.txt", &data, &size));
    EXPECT_EQ("abc", std::string(data, size));
    // The array belongs to the manager's reader, so it is given back through releaseEntry and not
    // deleted here.
    EXPECT_TRUE(resources.releaseEntry(data));
}

// What a manager over a bad packet still does: nothing from the pack, the
// rest as usual, and no trouble when it goes.
void expectNothingFound(CResManage &resources, const std::string &what)
{
    EXPECT_FALSE(resources.isOpen()) << what;
    char *data = nullptr;
    std::uint32_t size = 0;
    EXPECT_FALSE(resources.readEntry("7.png", &data, &size)) << what;
    // A failed read leaves the caller's pointer null, so there is nothing to give back.
    EXPECT_EQ(nullptr, data) << what;
    EXPECT_FALSE(resources.releaseEntry(nullptr)) << what;
    EXPECT_TRUE(resources.entryForNumber(7).isEmpty()) << what;
    EXPECT_TRUE(resources.entryForNumber(0).isEmpty()) << what;

    // Both images are handed to the manager further down, so its end also tests that it frees them
    // with no packet open.
    auto *byName = new CHMIImage("7.png", &resources);
    auto *byNumber = new CHMIImage("7", &resources);
    EXPECT_TRUE(byName->isNull()) << what;
    EXPECT_TRUE(byNumber->isNull()) << what;
    EXPECT_EQ(0, byName->width()) << what;
    EXPECT_EQ(nullptr, byNumber->surface()) << what;
    EXPECT_TRUE(resources.registerImageRes("7.png", byName)) << what;
    EXPECT_TRUE(resources.setImageAt(7, byNumber)) << what;
    EXPECT_EQ(byName, resources.findImageRes("7.png")) << what;
    // Reading a colour text needs no packet, so it must still give a result.
    EXPECT_NE(nullptr, resources.parseSpecialStr(CResManage::Color, "#102030")) << what;
}

TEST(BadPacket, MissingOrNoPathGivesAManagerThatFindsNothing)
{
    zttest::TempDir dir("zt_vitrine_bad");
    const std::string missing = dir / "res/none.pak";
    const std::string folder = dir.path();
    // A file that is not there, a folder in place of a file, an empty path and no path at all.
    const char *paths[] = {missing.c_str(), folder.c_str(), "", nullptr};
    for (const char *path : paths) {
        // Made anew for each path, so the destructor runs over each kind of failure as well.
        CResManage resources(path);
        // A std::string cannot be made from a null pointer, so that case gets a text of its own.
        expectNothingFound(resources, path ? path : "NULL");
    }
}

TEST(BadPacket, DamagedPacksGiveAManagerThatFindsNothing)
{
    zttest::TempDir dir("zt_vitrine_bad");
    const std::string good =
        zttest::readFile(vrtest::layPack(dir / "good.pak", {{"7.png", vrtest::patternPng(2, 2)}, {"8.png", "x"}}));
    // The pack has to be longer than 276 + 2 * 152 = 580 bytes, or the cuts and patches below
    // would not fall inside it and give the damage their rows name.
    ASSERT_GT(good.size(), 276u + 2 * 152u);
    std::string wrongSignature = good;
    wrongSignature[3] = 'p';
    std::string unterminated = good;
    // This overwrites the zero that ends the signature; the signature's own characters stay right.
    unterminated[16] = 'x';
    std::string countTooLarge = good;
    // Offset 262 is the count's third byte, worth 65536 per unit, so 0x40 adds 4194304 and a count
    // of 2 becomes 4194306.
    countTooLarge[262] = '\x40';  // fileCount: little-endian at 260
    const struct
    {
        const char *what;
        std::string bytes;
    } rows[] = {
        {"empty file", ""},
        {"half a head", good.substr(0, 134)},
        {"head only", good.substr(0, 268)},
        {"index cut short", good.substr(0, 276 + 152 + 20)},
        {"wrong signature", wrongSignature},
        {"signature not terminated", unterminated},
        {"more entries than the file holds", countTooLarge},
        {"an image, not a pack", vrtest::patternPng(2, 2)},
    };
    // The first four rows are cut at different depths. 276 + 152 + 20 keeps one whole index entry
    // and 20 bytes of the second, so a complete head alone must not be enough to open.
    for (const auto &row : rows) {
        // The same file is rewritten for each row; the manager of the row before has already gone.
        zttest::writeFile(dir / "bad.pak", row.bytes);
        CResManage resources((dir / "bad.pak").c_str());
        expectNothingFound(resources, row.what);
    }
}

TEST(BadPacket, EntryWhoseDataIsCutOffGivesAnEmptyImage)
{
    zttest::TempDir dir("zt_vitrine_bad");
    // 7.png is laid last, so the ten bytes cut off come from its data, and the index stays whole.
    const std::string good =
        zttest::readFile(vrtest::layPack(dir / "good.pak", {{"8.png", "x"}, {"7.png", vrtest::patternPng(3, 3)}}));
    zttest::writeFile(dir / "cut.pak", good.substr(0, good.size() - 10));
    CResManage resources((dir / "cut.pak").c_str());
    // Opening checks the head and index but does not notice the short data; that shows only when
    // the entry is read.
    ASSERT_TRUE(resources.isOpen());
    EXPECT_STREQ("7.png", resources.entryForNumber(7).getString());
    CHMIImage image("7", &resources);
    EXPECT_TRUE(image.isNull());
    EXPECT_FALSE(image.draw(nullptr, 0, 0, 10, 10));
    // The read fails before any decoder is tried, so the count stays 0, unlike an entry that is
    // read whole but is no picture.
    EXPECT_EQ(0, image.decodeCount());
}

// Whatever the packet, the reader's texts (an entry not found, a damaged
// entry, a leak at the end) stay inside the manager.
TEST(BadPacket, NothingIsPrinted)
{
    zttest::TempDir dir("zt_vitrine_quiet");
    const std::string good =
        zttest::readFile(vrtest::layPack(dir / "good.pak", {{"8.png", "x"}, {"7.png", vrtest::patternPng(3, 3)}}));
    zttest::writeFile(dir / "cut.pak", good.substr(0, good.size() - 10));
    // A file that ends right after the signature text, too short to hold a head.
    zttest::writeFile(dir / "junk.pak", "Vem-Pack-1.8.0.1");
    // Over each: a missing entry, an entry read and given back, images by
    // number and by a missing name, and an entry read and not given back
    // when the manager goes, whose leak text is not printed either.
    const zttest::ProgramResult run =
        vrtest::runVitrineChild({"packets", dir / "good.pak", dir / "cut.pak", dir / "junk.pak", dir / "none.pak"});
    // In this mode the child ignores what its calls return, so status 0 shows only that it got
    // through all four packets without a crash.
    EXPECT_EQ(0, run.status) << run.out;
    EXPECT_EQ("", run.out);
    EXPECT_EQ("", run.err);
}

} // namespace
