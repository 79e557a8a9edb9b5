/*
 * Checks how text becomes colour, rectangle and font values, through CResManage::parseSpecialStr
 * and through the free functions parseColor, parseRect and parseFontSpec. The tables of accepted
 * text go through the manager, which hands back an untyped pointer that the test casts by the type
 * id it passed. One table of malformed text serves two tests: the manager must give null for it,
 * and the free functions must give false and leave the caller's value alone. The last tests cover
 * what the manager keeps: one value per type and text, at a fixed address, owned by that manager
 * alone.
 */
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/specialvalues.h"

#include <gtest/gtest.h>

#include <string>

ZT_USE_NAMESPACE

namespace {

// Lookup is by exact spelling: a change of case, a space at either end, a longer word, an empty
// name or a null one gives -1.
TEST(ResourceTypeNames, EachNameHasItsIdAndNothingElseIsKnown)
{
    const struct
    {
        const char *name;
        zt_int32 id;
    } rows[] = {
        {"image", 1}, {"color", 2}, {"rect", 3}, {"font", 4},
        {"Image", -1}, {"COLOR", -1}, {"colour", -1}, {"image ", -1}, {" rect", -1},
        {"fonts", -1}, {"", -1}, {"string", -1}, {"int", -1}, {nullptr, -1},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.id, CResManage::metaTypeForName(row.name)) << (row.name ? row.name : "NULL");
}

// A manager over no packet: special values need none.
class SpecialValueTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so values kept by this manager in one test
    // are never met in another.
    CResManage resources{nullptr};
};

// Expected channels run from 0 to 255. Six digits leave a at 255; eight give it as the last pair,
// so "#12345678" has 0x78 there.
struct ColorRow
{
    const char *text;
    int r, g, b, a;
};

// Spaces, tabs and line ends around the text are skipped, while kMalformed has a space after the
// '#' or between digits refused.
TEST_F(SpecialValueTest, ColorsOfEitherLengthAndCase)
{
    const ColorRow rows[] = {
        {"#FF8000", 255, 128, 0, 255},
        {"#ff8000", 255, 128, 0, 255},
        {"#aBcDeF", 0xAB, 0xCD, 0xEF, 255},
        {"#000000", 0, 0, 0, 255},
        {"#12345678", 0x12, 0x34, 0x56, 0x78},
        {"#FFFFFF00", 255, 255, 255, 0},
        {"  #010203\t", 1, 2, 3, 255},
        {"\r\n#0A0B0C0D\n", 10, 11, 12, 13},
    };
    for (const ColorRow &row : rows) {
        // The cast from void * checks nothing, so the type asked for here and the class cast to
        // must be changed together.
        const auto *color = static_cast<const CColor *>(resources.parseSpecialStr(CResManage::Color, row.text));
        ASSERT_NE(nullptr, color) << row.text;
        EXPECT_EQ(row.r, color->r) << row.text;
        EXPECT_EQ(row.g, color->g) << row.text;
        EXPECT_EQ(row.b, color->b) << row.text;
        EXPECT_EQ(row.a, color->a) << row.text;
    }
}

struct RectRow
{
    const char *text;
    zt_int32 x, y, width, height;
};

// Numbers are decimal whatever their leading zeros: "010" is 10, not 8, and "08" is valid. The row
// with twenty zeros before 12 means that the range check must go by value and not by the count of
// digits. "-0" is good for x here, but kMalformed refuses it as a width, where no sign may stand.
TEST_F(SpecialValueTest, RectsWithSignedPlaceAndUnsignedSize)
{
    const RectRow rows[] = {
        {"10,20,300,40", 10, 20, 300, 40},
        {"0,0,0,0", 0, 0, 0, 0},
        {" -5 , -7 ,\t1,2 ", -5, -7, 1, 2},
        {"-0,0,1,1", 0, 0, 1, 1},
        {"007,08,09,010", 7, 8, 9, 10},
        {"2147483647,-2147483648,2147483647,2147483647", 2147483647, INT32_MIN, 2147483647, 2147483647},
        {"00000000000000000000012,3,4,5", 12, 3, 4, 5},
    };
    for (const RectRow &row : rows) {
        const auto *rect = static_cast<const CRect *>(resources.parseSpecialStr(CResManage::Rect, row.text));
        ASSERT_NE(nullptr, rect) << row.text;
        EXPECT_EQ(row.x, rect->x) << row.text;
        EXPECT_EQ(row.y, rect->y) << row.text;
        EXPECT_EQ(row.width, rect->width) << row.text;
        EXPECT_EQ(row.height, rect->height) << row.text;
    }
}

struct FontRow
{
    const char *text;
    zt_int32 pixelSize;
    bool bold;
};

// The sizes 1 and 512 are the ends of the accepted range; kMalformed holds their neighbours 0 and
// 513. White space may surround the number and the word, even a newline after the comma.
TEST_F(SpecialValueTest, FontsBySizeAndWeight)
{
    const FontRow rows[] = {
        {"16", 16, false}, {"1", 1, false}, {"512", 512, false}, {"0016", 16, false},
        {"24,bold", 24, true}, {" 24 , bold ", 24, true}, {"9,\nbold", 9, true},
    };
    for (const FontRow &row : rows) {
        const auto *font = static_cast<const CFontSpec *>(resources.parseSpecialStr(CResManage::Font, row.text));
        ASSERT_NE(nullptr, font) << row.text;
        EXPECT_EQ(row.pixelSize, font->pixelSize) << row.text;
        EXPECT_EQ(row.bold, font->bold) << row.text;
    }
}

// The type picks the parser that must refuse the text. Some rows catch a number that wraps round
// before its range is checked: 4294967312 is 2^32 + 16, which cut to 32 bits would pass as the
// valid font size 16.
struct MalformedRow
{
    zt_int32 type;
    const char *text;
};

// Every one of these is refused whole; none gives a value read up to the
// point where it goes wrong.
const MalformedRow kMalformed[] = {
    {CResManage::Color, ""},
    {CResManage::Color, " "},
    {CResManage::Color, "#"},
    {CResManage::Color, "FF8000"},
    {CResManage::Color, "0xFF8000"},
    {CResManage::Color, "#FF800"},
    {CResManage::Color, "#FF80000"},
    {CResManage::Color, "#FF8000000"},
    {CResManage::Color, "#FF80000000000000"},
    {CResManage::Color, "#GG8000"},
    {CResManage::Color, "#FF800G"},
    {CResManage::Color, "# FF8000"},
    {CResManage::Color, "#FF 8000"},
    {CResManage::Color, "##FF8000"},
    {CResManage::Color, "#FF8000x"},
    {CResManage::Color, "#FF8000 x"},
    {CResManage::Color, "#FF8000;"},
    {CResManage::Color, "#-F8000"},
    {CResManage::Color, "#FF8000,"},
    {CResManage::Color, "red"},
    {CResManage::Rect, ""},
    {CResManage::Rect, "1,2,3"},
    {CResManage::Rect, "1,2,3,4,5"},
    {CResManage::Rect, "1,2,3,"},
    {CResManage::Rect, ",1,2,3"},
    {CResManage::Rect, "1,,2,3"},
    {CResManage::Rect, "1,2,-3,4"},
    {CResManage::Rect, "1,2,3,-4"},
    {CResManage::Rect, "1,2,-0,4"},
    {CResManage::Rect, "+1,2,3,4"},
    {CResManage::Rect, "1,2,3,+4"},
    {CResManage::Rect, "--1,2,3,4"},
    {CResManage::Rect, "- 1,2,3,4"},
    {CResManage::Rect, "1 2,3,4,5"},
    {CResManage::Rect, "1;2;3;4"},
    {CResManage::Rect, "1,2,3,4x"},
    {CResManage::Rect, "1,2,3,4 x"},
    {CResManage::Rect, "1.5,2,3,4"},
    {CResManage::Rect, "0x10,0,0,0"},
    {CResManage::Rect, "2147483648,0,0,0"},
    {CResManage::Rect, "-2147483649,0,0,0"},
    {CResManage::Rect, "0,0,2147483648,0"},
    {CResManage::Rect, "0,0,0,4294967296"},
    {CResManage::Rect, "99999999999999999999999,0,0,0"},
    {CResManage::Rect, "18446744073709551623,0,0,0"},  // 2^64 + 7
    {CResManage::Rect, "0,-18446744073709551623,0,0"},
    {CResManage::Font, ""},
    {CResManage::Font, "0"},
    {CResManage::Font, "513"},
    {CResManage::Font, "-16"},
    {CResManage::Font, "+16"},
    {CResManage::Font, "16px"},
    {CResManage::Font, "16,"},
    {CResManage::Font, "16,Bold"},
    {CResManage::Font, "16,bolder"},
    {CResManage::Font, "16,bold,bold"},
    {CResManage::Font, "16 bold"},
    {CResManage::Font, "16,italic"},
    {CResManage::Font, "bold"},
    {CResManage::Font, ",bold"},
    {CResManage::Font, "4294967312"},
    {CResManage::Font, "99999999999999999999999"},
    {CResManage::Font, "18446744073709551632"},  // 2^64 + 16
};

TEST_F(SpecialValueTest, MalformedTextsGiveNull)
{
    for (const MalformedRow &row : kMalformed)
        EXPECT_EQ(nullptr, resources.parseSpecialStr(row.type, row.text)) << row.type << " \"" << row.text << "\"";
}

// Catches a parser that stores fields as it reads them: "#FF800G" would leave 255 in r, and
// "1,2,3" would leave 1 in x, before the error is found.
TEST_F(SpecialValueTest, MalformedTextsLeaveTheValueAsItWas)
{
    for (const MalformedRow &row : kMalformed) {
        // Both flags start at the failing answer, so a row passes only if its case below has set
        // them.
        bool parsed = true;
        bool untouched = false;
        switch (row.type) {
        case CResManage::Color: {
            CColor color;
            // One field gets a mark of 9; the others keep their starting values, so the check
            // below also relies on a new CColor having g and b at 0 and a at 255.
            color.r = 9;
            parsed = parseColor(row.text, color);
            untouched = color.r == 9 && color.g == 0 && color.b == 0 && color.a == 255;
            break;
        }
        case CResManage::Rect: {
            CRect rect;
            rect.x = 9;
            parsed = parseRect(row.text, rect);
            untouched = rect.x == 9 && rect.y == 0 && rect.width == 0 && rect.height == 0;
            break;
        }
        // The font rows come here, being the only other type in kMalformed. A row of a further
        // type would be tested as font text unless it gets a case of its own.
        default: {
            CFontSpec font;
            font.pixelSize = 9;
            parsed = parseFontSpec(row.text, font);
            untouched = font.pixelSize == 9 && !font.bold;
            break;
        }
        }
        EXPECT_FALSE(parsed) << row.type << " \"" << row.text << "\"";
        EXPECT_TRUE(untouched) << row.type << " \"" << row.text << "\"";
    }
}

TEST_F(SpecialValueTest, NoValueForTheImageOrAnUnknownIdOrNoText)
{
    // 0 and 5 lie just outside the ids 1 to 4 that metaTypeForName gives. The text is a valid
    // colour, so only the id can be the reason for null.
    const zt_int32 ids[] = {CResManage::Image, CResManage::Unknown, 0, 5, 1000};
    for (const zt_int32 id : ids)
        EXPECT_EQ(nullptr, resources.parseSpecialStr(id, "#FF8000")) << id;
    EXPECT_EQ(nullptr, resources.parseSpecialStr(CResManage::Color, nullptr));
    CColor color;
    CRect rect;
    CFontSpec font;
    EXPECT_FALSE(parseColor(nullptr, color));
    EXPECT_FALSE(parseRect(nullptr, rect));
    EXPECT_FALSE(parseFontSpec(nullptr, font));
}

TEST_F(SpecialValueTest, OneValuePerTypeAndText)
{
    void *first = resources.parseSpecialStr(CResManage::Rect, "1,2,3,4");
    // Without this stop, two failed parses would both give null and pass the comparison below as
    // the same value.
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, resources.parseSpecialStr(CResManage::Rect, "1,2,3,4"));
    // The same value spelled otherwise, or the same text as another type,
    // is a value of its own.
    void *spaced = resources.parseSpecialStr(CResManage::Rect, "1, 2, 3, 4");
    ASSERT_NE(nullptr, spaced);
    EXPECT_NE(first, spaced);
    void *font = resources.parseSpecialStr(CResManage::Font, "12");
    void *rectLike = resources.parseSpecialStr(CResManage::Color, "#010203");
    EXPECT_NE(nullptr, font);
    EXPECT_NE(nullptr, rectLike);
    EXPECT_NE(font, rectLike);
    // Values stay where they were handed out while more are added.
    for (int i = 0; i < 200; ++i)
        resources.parseSpecialStr(CResManage::Font, std::to_string(i + 1).c_str());
    // The loop asked for sizes 1 to 200, "12" among them, so the store has grown a good deal since
    // these pointers were given out. Storage that moves its values when it grows would leave both
    // pointers dangling.
    EXPECT_EQ(3, static_cast<const CRect *>(first)->width);
    EXPECT_EQ(12, static_cast<const CFontSpec *>(font)->pixelSize);
}

TEST(SpecialValueOwnership, EachManagerOwnsItsOwnValues)
{
    CResManage one(nullptr);
    void *a = nullptr;
    {
        CResManage other(nullptr);
        a = one.parseSpecialStr(CResManage::Color, "#112233");
        void *b = other.parseSpecialStr(CResManage::Color, "#112233");
        // Compared while both managers are alive, since an address freed by one could be used
        // again by the other.
        EXPECT_NE(a, b);
    }
    // The other manager's values went with it; this one's are still there.
    EXPECT_EQ(0x22, static_cast<const CColor *>(a)->g);
}

} // namespace
