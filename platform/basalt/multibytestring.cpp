#include "platform/basalt/multibytestring.h"

#include <limits>

ZT_BEGIN_NAMESPACE

namespace {

// std::string must not be given a null pointer, so NULL becomes an empty literal. The result is
// borrowed: it lives as long as text does.
const zt_char *orEmpty(const zt_char *text)
{
    return text ? text : "";
}

// Lengths travel as zt_int32; a longer text cannot be described by them.
zt_int32 clampLength(std::size_t length)
{
    // Saturates instead of wrapping: a size of 3000000000 is reported as 2147483647, not as a
    // negative number.
    const std::size_t most = static_cast<std::size_t>(std::numeric_limits<zt_int32>::max());
    return static_cast<zt_int32>(length > most ? most : length);
}

} // namespace

CMultiByteString::CMultiByteString() = default;

CMultiByteString::CMultiByteString(const zt_char *text) : m_text(orEmpty(text)) {}

CMultiByteString::CMultiByteString(const zt_char *text, zt_int32 length)
{
    if (!text || length <= 0)
        return;
    // A text shorter than length ends at its NUL; nothing past it is read.
    const void *end = memchr(text, '\0', static_cast<std::size_t>(length));
    // For the bytes "ab", NUL, "cd" and length 5, end - text gives 2. Without a NUL in range all
    // length bytes are taken, so text need not be terminated.
    const std::size_t size = end ? static_cast<std::size_t>(static_cast<const zt_char *>(end) - text) : static_cast<std::size_t>(length);
    m_text.assign(text, size);
}

CMultiByteString::CMultiByteString(const CMultiByteString &other) = default;
CMultiByteString::CMultiByteString(CMultiByteString &&other) noexcept = default;
CMultiByteString::~CMultiByteString() = default;
CMultiByteString &CMultiByteString::operator=(const CMultiByteString &other) = default;
CMultiByteString &CMultiByteString::operator=(CMultiByteString &&other) noexcept = default;

CMultiByteString &CMultiByteString::operator=(const zt_char *text)
{
    m_text = orEmpty(text);
    return *this;
}

bool CMultiByteString::operator==(const zt_char *text) const
{
    // Compares the whole stored size, so a string holding an embedded NUL differs from the C
    // string that stops there.
    return m_text == orEmpty(text);
}

bool CMultiByteString::operator==(const CMultiByteString &other) const
{
    return m_text == other.m_text;
}

bool CMultiByteString::operator<(const CMultiByteString &other) const
{
    // std::string compares through char_traits<char>, which orders as
    // unsigned bytes.
    return m_text < other.m_text;
}

bool CMultiByteString::operator<(const zt_char *text) const
{
    return m_text.compare(orEmpty(text)) < 0;
}

bool CMultiByteString::isEmpty() const
{
    return m_text.empty();
}

zt_int32 CMultiByteString::getLength() const
{
    return clampLength(m_text.size());
}

const zt_char *CMultiByteString::getString() const
{
    return m_text.c_str();
}

CMultiByteString::operator zt_char *()
{
    // The caller may overwrite bytes within the current length but cannot change that length.
    // Changing the string afterwards can invalidate the pointer.
    return m_text.data();
}

CChar CMultiByteString::getAt(zt_int32 index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_text.size())
        return CChar(0);
    return CChar(m_text[static_cast<std::size_t>(index)]);
}

CMultiByteString &CMultiByteString::append(const CChar &ch)
{
    // A zero byte is stored like any other: the length grows by one, though readers of getString()
    // stop there.
    m_text.push_back(ch.toChar());
    return *this;
}

CMultiByteString &CMultiByteString::append(const zt_char *text)
{
    m_text.append(orEmpty(text));
    return *this;
}

CMultiByteString &CMultiByteString::append(const CMultiByteString &text)
{
    m_text.append(text.m_text);
    return *this;
}

CMultiByteString CMultiByteString::subString(zt_int32 start, zt_int32 count) const
{
    CMultiByteString result;
    if (start < 0)
        start = 0;
    const std::size_t from = static_cast<std::size_t>(start);
    if (from >= m_text.size() || count == 0)
        return result;
    const std::size_t rest = m_text.size() - from;
    // The sign is tested before the cast, since a negative count would turn into a huge size. With
    // "abcdef", start 4 and count 5, rest is 2 and so take is 2.
    const std::size_t take = count < 0 || static_cast<std::size_t>(count) > rest ? rest : static_cast<std::size_t>(count);
    result.m_text.assign(m_text, from, take);
    return result;
}

zt_int32 CMultiByteString::find(const zt_char *text, zt_int32 start, bool forward) const
{
    const std::string needle = orEmpty(text);
    const zt_int32 length = getLength();
    if (forward) {
        if (start < 0)
            start = 0;
        // start equal to length is let through: an empty needle is found there, at the end of the
        // text.
        if (start > length)
            return -1;
        std::size_t at = m_text.find(needle, static_cast<std::size_t>(start));
        return at == std::string::npos ? -1 : clampLength(at);
    }
    // With six bytes, -1 becomes 5 and -6 becomes 0, while -7 stays negative and finds nothing. A
    // start past the end needs no clipping because rfind limits it itself.
    if (start < 0)
        start += length;
    if (start < 0)
        return -1;
    // rfind takes the last occurrence beginning at or before its position.
    std::size_t at = m_text.rfind(needle, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : clampLength(at);
}

void CMultiByteString::clear()
{
    m_text.clear();
}

CMultiByteString operator+(const CMultiByteString &left, const CMultiByteString &right)
{
    // Works on a copy, so neither operand changes; the other overloads follow the same pattern.
    CMultiByteString result(left);
    result.append(right);
    return result;
}

CMultiByteString operator+(const CMultiByteString &left, const zt_char *right)
{
    CMultiByteString result(left);
    result.append(right);
    return result;
}

CMultiByteString operator+(const zt_char *left, const CMultiByteString &right)
{
    CMultiByteString result(left);
    result.append(right);
    return result;
}

CMultiByteString operator+(const CMultiByteString &left, const CChar &right)
{
    CMultiByteString result(left);
    result.append(right);
    return result;
}

ZT_END_NAMESPACE
