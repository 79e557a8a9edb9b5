// CResManage::parseSpecialStr and the parse functions behind it on one text
// per input (the first byte picks color, rect or font). Properties:
//  - each parse accepts exactly the texts of its form and reads the same
//    value as a reader written here from the forms' description;
//  - parseSpecialStr gives NULL exactly for a refused text, else a value
//    equal to the parse's, the same pointer for the same text;
//  - a value written back in its canonical form parses to itself.
#include "fuzz/fuzzsupport.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/specialvalues.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using zt_fuzz::check;
using ZT::CColor;
using ZT::CFontSpec;
using ZT::CRect;

// The set is fixed and independent of the locale, unlike isspace; a vertical tab or form feed
// counts as an ordinary character.
bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A text of blanks alone gives an empty string: from reaches to, and the second loop then has
// nothing to do.
std::string trim(const std::string &text)
{
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// The comma-separated fields, each without the blanks around it.
std::vector<std::string> fields(const std::string &text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        out.push_back(trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        // The last field is added before this test, so the result always has at least one element,
        // even for an empty text. A trailing comma adds an empty field: "1,2," gives "1", "2" and
        // "".
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

// Reads the whole text as a decimal within [low, high]. An empty text, a lone '-', a '+' and a
// blank between digits are refused. Leading zeros are taken, and "-0" reads as 0 where a sign is
// allowed.
std::optional<std::int64_t> decimal(const std::string &text, bool signAllowed, std::int64_t low, std::int64_t high)
{
    std::size_t at = 0;
    bool negative = false;
    if (signAllowed && at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    if (at == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        value = value * 10 + (text[at] - '0');
        // Stops a long run of digits before the 64-bit value can overflow. The cap lies above
        // every bound passed in this file, so it refuses nothing that is in range; 4294967296
        // itself gets past it and fails the range test below.
        if (value > (std::int64_t(1) << 32))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<CColor> referenceColor(const std::string &input)
{
    const std::string text = trim(input);
    // Seven characters are '#' and three pairs of digits, nine add a fourth pair for alpha. Both
    // lengths leave an even number of digits, which keeps text[i + 1] inside the text in the loop
    // below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha starts at 255, so a text with only three pairs gives an opaque color.
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // i runs 1, 3, 5, 7, so i / 2 gives 0 to 3. In "#ff8000", i = 3 reads '8' and '0' and
        // stores 128 in parts[1].
        parts[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    CColor color;
    color.r = parts[0];
    color.g = parts[1];
    color.b = parts[2];
    color.a = parts[3];
    return color;
}

std::optional<CRect> referenceRect(const std::string &text)
{
    const std::vector<std::string> f = fields(text);
    if (f.size() != 4)
        return std::nullopt;
    const auto x = decimal(f[0], true, INT32_MIN, INT32_MAX);
    const auto y = decimal(f[1], true, INT32_MIN, INT32_MAX);
    // Width and height take no sign, so "-0" is refused here although x and y accept it. Zero is a
    // valid size.
    const auto w = decimal(f[2], false, 0, INT32_MAX);
    const auto h = decimal(f[3], false, 0, INT32_MAX);
    if (!x || !y || !w || !h)
        return std::nullopt;
    CRect rect;
    rect.x = static_cast<std::int32_t>(*x);
    rect.y = static_cast<std::int32_t>(*y);
    rect.width = static_cast<std::int32_t>(*w);
    rect.height = static_cast<std::int32_t>(*h);
    return rect;
}

std::optional<CFontSpec> referenceFont(const std::string &text)
{
    const std::vector<std::string> f = fields(text);
    // The second field must be exactly "bold" in lower case. "12, bold" passes because the fields
    // are already trimmed, while "12," fails on its empty second field.
    if (f.size() > 2 || (f.size() == 2 && f[1] != "bold"))
        return std::nullopt;
    const auto pixels = decimal(f[0], false, 1, 512);
    if (!pixels)
        return std::nullopt;
    CFontSpec font;
    font.pixelSize = static_cast<std::int32_t>(*pixels);
    font.bold = f.size() == 2;
    return font;
}

bool same(const CColor &a, const CColor &b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool same(const CRect &a, const CRect &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool same(const CFontSpec &a, const CFontSpec &b)
{
    return a.pixelSize == b.pixelSize && a.bold == b.bold;
}

std::string canonical(const CColor &c)
{
    char text[16];
    // The pairs alternate between lower and upper case, so reading back covers both kinds of hex
    // digit. Alpha is written even when it is 255, and the nine characters with their terminator
    // fit the buffer.
    std::snprintf(text, sizeof text, "#%02x%02X%02x%02X", c.r, c.g, c.b, c.a);
    return text;
}
std::string canonical(const CRect &r)
{
    // The blanks are uneven on purpose of the test: 1, 2, 3, 4 becomes "1,2 , 3,\t4", which reads
    // back only if the parser drops spaces and tabs around each field.
    return std::to_string(r.x) + "," + std::to_string(r.y) + " , " + std::to_string(r.width) + ",\t" +
           std::to_string(r.height);
}
std::string canonical(const CFontSpec &f)
{
    return std::to_string(f.pixelSize) + (f.bold ? ", bold" : "");
}

// Checks one form in three steps: parse against the reference reader, parseSpecialStr against
// parse, and the canonical text against the value it was made from. A refused text ends after the
// second step, since it has no value to write back.
template <typename Value>
void checkForm(ZT::CResManage &manager, ZT::zt_int32 type, const std::string &text,
               bool (*parse)(const ZT::zt_char *, Value &), const std::optional<Value> &reference)
{
    Value value;
    // Copied before the parse, so that anything a refused parse writes into value shows up as a
    // difference.
    const Value untouched = value;
    const bool parsed = parse(text.c_str(), value);
    check(parsed == reference.has_value(), "a text is taken exactly when it has the form");
    if (!parsed) {
        check(same(value, untouched), "a refused text leaves the value as it was");
        check(manager.parseSpecialStr(type, text.c_str()) == nullptr, "a refused text gives no special value");
        return;
    }
    check(same(value, *reference), "the value read is the form's");
    void *pointer = manager.parseSpecialStr(type, text.c_str());
    check(pointer != nullptr && same(*static_cast<Value *>(pointer), value), "the special value is the parse's");
    // Compares addresses rather than contents, so a second, equal object would fail.
    check(manager.parseSpecialStr(type, text.c_str()) == pointer, "the same text gives the same value");
    Value again;
    check(parse(canonical(value).c_str(), again) && same(again, value), "the written-back value reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The text ends at the first NUL, as a C string does.
    const std::string raw(reinterpret_cast<const char *>(data) + 1, size - 1);
    // Without a NUL, find gives npos and substr keeps the whole text. Without this cut, the
    // reference readers would see bytes that text.c_str() hides from the parsers, and the two
    // could disagree.
    const std::string text = raw.substr(0, raw.find('\0'));
    // A manager of its own per text: one kept across inputs would hold
    // every value ever parsed.
    ZT::CResManage manager("");
    // The first byte only picks the case and is not part of the text: 0, 4 and 8 all pick color,
    // while 3 and 7 reach the default case, where any text must give NULL.
    switch (data[0] % 4) {
    case 0:
        checkForm<CColor>(manager, ZT::CResManage::Color, text, &ZT::parseColor, referenceColor(text));
        break;
    case 1:
        checkForm<CRect>(manager, ZT::CResManage::Rect, text, &ZT::parseRect, referenceRect(text));
        break;
    case 2:
        checkForm<CFontSpec>(manager, ZT::CResManage::Font, text, &ZT::parseFontSpec, referenceFont(text));
        break;
    default:
        check(manager.parseSpecialStr(ZT::CResManage::Image, text.c_str()) == nullptr &&
                  manager.parseSpecialStr(ZT::CResManage::Unknown, text.c_str()) == nullptr &&
                  manager.parseSpecialStr(99, text.c_str()) == nullptr,
              "image, unknown and other ids give no special value");
        break;
    }
    return 0;
}
