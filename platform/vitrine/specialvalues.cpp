/*
 * Turns color, rectangle and font texts into values in one pass, accepting a text only as a whole.
 * Each parser drives a TextCursor through its form from left to right, stops at the first reader
 * that fails, and ends with takeEnd, which refuses trailing text. The fields are filled in a local
 * result and copied out last, so a refused text leaves the caller's value alone.
 */
#include "platform/vitrine/specialvalues.h"

#include <cstdint>

ZT_BEGIN_NAMESPACE

namespace {

const zt_int32 kMinFontSize = 1;
const zt_int32 kMaxFontSize = 512;

// Walks a text once; every reader either consumes what it names or leaves
// the position alone and fails.
class TextCursor
{
public:
    explicit TextCursor(const zt_char *text) : m_at(text) {}

    void skipBlanks()
    {
        while (*m_at == ' ' || *m_at == '\t' || *m_at == '\r' || *m_at == '\n')
            ++m_at;
    }

    bool atEnd() const { return *m_at == '\0'; }

    bool take(zt_char c)
    {
        if (*m_at != c)
            return false;
        ++m_at;
        return true;
    }

    bool takeWord(const zt_char *word)
    {
        // Compares through a second pointer, so a partial match leaves the cursor in place. The
        // text's terminator counts as a mismatch, which keeps the loop inside a short text.
        const zt_char *at = m_at;
        for (; *word != '\0'; ++word, ++at) {
            if (*at != *word)
                return false;
        }
        m_at = at;
        return true;
    }

    // One or more decimal digits, a '-' before them only when minus is
    // allowed, giving a value within [low, high]. The magnitude is checked
    // digit by digit, so no length of digits can overflow it.
    bool takeDecimal(bool minus, std::int64_t low, std::int64_t high, zt_int32 &value)
    {
        const zt_char *at = m_at;
        const bool negative = minus && *at == '-';
        if (negative)
            ++at;
        // After a '-' the lower bound sets the limit: with low at INT32_MIN, "-2147483648" passes
        // while "2147483648" exceeds high.
        const std::int64_t limit = negative ? -low : high;
        std::int64_t magnitude = 0;
        const zt_char *digits = at;
        for (; *at >= '0' && *at <= '9'; ++at) {
            magnitude = magnitude * 10 + (*at - '0');
            if (magnitude > limit)
                return false;
        }
        if (at == digits)
            return false;
        const std::int64_t result = negative ? -magnitude : magnitude;
        // Catches values under a positive low, such as font size 0, which the upper limit lets
        // through.
        if (result < low || result > high)
            return false;
        value = static_cast<zt_int32>(result);
        m_at = at;
        return true;
    }

    // A run of hex digits, at most eight (more are refused), with its
    // length.
    bool takeHexRun(std::uint32_t &value, int &length)
    {
        std::uint32_t result = 0;
        const zt_char *at = m_at;
        int count = 0;
        for (; hexValue(*at) >= 0; ++at, ++count) {
            // Checked before the shift, as a ninth digit would push the first out of the 32 bits.
            // An empty run succeeds with length 0, so the caller must check the length.
            if (count == 8)
                return false;
            result = result << 4 | static_cast<std::uint32_t>(hexValue(*at));
        }
        value = result;
        length = count;
        m_at = at;
        return true;
    }

private:
    static int hexValue(zt_char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    const zt_char *m_at;
};

// A comma with any blanks around it.
bool takeSeparator(TextCursor &cursor)
{
    cursor.skipBlanks();
    if (!cursor.take(','))
        return false;
    cursor.skipBlanks();
    return true;
}

bool takeEnd(TextCursor &cursor)
{
    cursor.skipBlanks();
    return cursor.atEnd();
}

// Shifts first, then keeps the low eight bits: 0x11223344 with shift 16 gives 0x22.
zt_uint8 byteAt(std::uint32_t value, int shift)
{
    return static_cast<zt_uint8>(value >> shift & 0xFF);
}

} // namespace

bool parseColor(const zt_char *text, CColor &color)
{
    if (text == NULL)
        return false;
    TextCursor cursor(text);
    cursor.skipBlanks();
    if (!cursor.take('#'))
        return false;
    CColor result;
    std::uint32_t value = 0;
    int length = 0;
    if (!cursor.takeHexRun(value, length))
        return false;
    // Six digits leave alpha at its default of 255, while "#11223344" gives r 0x11, g 0x22, b 0x33
    // and a 0x44. Any other length, zero included, is refused.
    if (length == 6) {
        result.r = byteAt(value, 16);
        result.g = byteAt(value, 8);
        result.b = byteAt(value, 0);
    } else if (length == 8) {
        result.r = byteAt(value, 24);
        result.g = byteAt(value, 16);
        result.b = byteAt(value, 8);
        result.a = byteAt(value, 0);
    } else {
        return false;
    }
    if (!takeEnd(cursor))
        return false;
    color = result;
    return true;
}

bool parseRect(const zt_char *text, CRect &rect)
{
    if (text == NULL)
        return false;
    const std::int64_t low = INT32_MIN;
    const std::int64_t high = INT32_MAX;
    TextCursor cursor(text);
    CRect result;
    cursor.skipBlanks();
    // The chain runs left to right and stops at the first failure, so the readers take the text in
    // order: "10, -5,300,40" gives x 10, y -5, width 300 and height 40.
    if (!cursor.takeDecimal(true, low, high, result.x) || !takeSeparator(cursor) ||
        !cursor.takeDecimal(true, low, high, result.y) || !takeSeparator(cursor) ||
        !cursor.takeDecimal(false, 0, high, result.width) || !takeSeparator(cursor) ||
        !cursor.takeDecimal(false, 0, high, result.height) || !takeEnd(cursor))
        return false;
    rect = result;
    return true;
}

bool parseFontSpec(const zt_char *text, CFontSpec &font)
{
    if (text == NULL)
        return false;
    TextCursor cursor(text);
    CFontSpec result;
    cursor.skipBlanks();
    if (!cursor.takeDecimal(false, kMinFontSize, kMaxFontSize, result.pixelSize))
        return false;
    cursor.skipBlanks();
    // A comma commits the text to bold: "16, bold" is accepted, "16," fails at takeWord, and
    // "16,boldface" fails in takeEnd on the letters left over.
    if (cursor.take(',')) {
        cursor.skipBlanks();
        if (!cursor.takeWord("bold"))
            return false;
        result.bold = true;
    }
    if (!takeEnd(cursor))
        return false;
    font = result;
    return true;
}

ZT_END_NAMESPACE
