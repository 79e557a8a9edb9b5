#ifndef FORMLOOM_COMPACTTEXT_H
#define FORMLOOM_COMPACTTEXT_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

#include <cstddef>
#include <cstring>
#include <vector>

ZT_BEGIN_NAMESPACE

class IDescriptionObserver;

// Capacities of the compact HMI text's fields, in bytes: a longer field is
// cut to its capacity and reading goes on after its closing quote.
namespace CompactCapacity {
const std::size_t kPacketName = 29;
const std::size_t kFileName = 29;
const std::size_t kObjectId = 49;
const std::size_t kClassName = 29;
const std::size_t kParentId = 49;
const std::size_t kActive = 4;
const std::size_t kPropertyName = 29;
const std::size_t kPropertyType = 19;
const std::size_t kPropertyValue = 49;
const std::size_t kContentId = 9;
const std::size_t kButtonId = 9;
const std::size_t kPageId = 4;
const std::size_t kDecoId = 4;
const std::size_t kMapId = 4;
const std::size_t kMapClass = 19;
const std::size_t kSender = 49;
const std::size_t kSignal = 79;
const std::size_t kReceiver = 49;
const std::size_t kMemberTag = 49;
const std::size_t kMember = 79;
} // namespace CompactCapacity

// How much of each file is read: the configuration into 800 bytes whose
// last byte read becomes the terminator, a form file up to 110 000 bytes
// and the flash description up to 1 500, each followed by a terminator.
namespace CompactBuffer {
const std::size_t kConfiguration = 800;
const std::size_t kForm = 110000;
const std::size_t kFlash = 1500;
} // namespace CompactBuffer

// One field read from a compact text, at most Capacity bytes, terminated.
template <std::size_t Capacity>
struct CCompactField {
    zt_char text[Capacity + 1] = {0};
    std::size_t length = 0;

    bool isEmpty() const { return length == 0; }
    bool operator==(const char *literal) const;
};

// A compact text: the bytes of one buffer up to its first NUL, walked by
// positions. Every reading stops at the end; nothing is written outside a
// field's own buffer.
class CCompactText
{
public:
    CCompactText(const zt_char *text, std::size_t length);

    // Tells observer of every field cut to its capacity, as standing in
    // file (which must outlive the text).
    void observe(IDescriptionObserver *observer, const zt_char *file);

    std::size_t size() const { return m_size; }
    zt_char at(std::size_t pos) const { return pos < m_size ? m_text[pos] : '\0'; }
    // Whether literal stands at pos. Inline, so that a literal's length is
    // known where it is called.
    bool startsWith(std::size_t pos, const char *literal) const
    {
        const std::size_t n = std::strlen(literal);
        return pos <= m_size && m_size - pos >= n && std::memcmp(m_text + pos, literal, n) == 0;
    }
    // The first position at or after pos where literal stands; size() when none.
    std::size_t find(std::size_t pos, const char *literal) const
    {
        return literal[0] != '\0' && literal[1] == '\0' ? findByte(pos, literal[0]) : findText(pos, literal);
    }
    // The first position at or after pos holding byte; size() when none.
    // Most distances in these texts are a few bytes: those are looked at
    // one by one, longer ones by memchr.
    std::size_t findByte(std::size_t pos, zt_char byte) const
    {
        const std::size_t near = pos + kNearBytes < m_size ? pos + kNearBytes : m_size;
        for (; pos < near; ++pos) {
            if (m_text[pos] == byte)
                return pos;
        }
        if (pos >= m_size)
            return m_size;
        const void *hit = std::memchr(m_text + pos, byte, m_size - pos);
        return hit != NULL ? static_cast<std::size_t>(static_cast<const zt_char *>(hit) - m_text) : m_size;
    }
    // Past blanks (spaces, tabs, line breaks) from pos.
    std::size_t skipBlanks(std::size_t pos) const;

    // The next quoted field from pos: skips to a double quote and takes
    // every byte up to the next one, cut to the field's capacity. Gives the
    // position after the closing quote (size() when a quote is missing;
    // the field is then what was there). what names the field for an
    // observer.
    template <std::size_t Capacity>
    std::size_t readQuoted(std::size_t pos, CCompactField<Capacity> &field, const zt_char *what = "") const;
    // The bytes from pos up to where stop stands (or the end), cut to the
    // field's capacity; gives the position of stop.
    template <std::size_t Capacity>
    std::size_t readUntil(std::size_t pos, const char *stop, CCompactField<Capacity> &field,
                          const zt_char *what = "") const;

private:
    static const std::size_t kNearBytes = 16;

    std::size_t findText(std::size_t pos, const char *literal) const;
    // Copies the bytes from pos up to the first position where isStop
    // holds (or the end) into field, cut to its capacity; gives that
    // position. One pass: the bytes are copied as they are looked at.
    template <std::size_t Capacity, typename Stop>
    std::size_t copyUntil(std::size_t pos, Stop isStop, CCompactField<Capacity> &field, const zt_char *what) const;
    void noteCut(std::size_t from, std::size_t length, std::size_t capacity, const zt_char *what) const;
    void copyCut(std::size_t from, std::size_t to, zt_char *out, std::size_t capacity, std::size_t *length,
                 const zt_char *what) const;

    const zt_char *m_text;
    std::size_t m_size;
    IDescriptionObserver *m_observer;
    const zt_char *m_file;
};

// Reads the file at path (backslashes as separators on every system) into
// buffer: at most limit bytes, then a terminator. With lastByteIsTerminator
// the last byte read is overwritten by the terminator instead (the
// configuration's rule). False when the file cannot be opened; an empty or
// unreadable file then reads as an empty text. With cut, also tells whether
// the file holds bytes that were not kept (past limit, or the overwritten
// last byte).
bool readCompactFile(const CMultiByteString &path, std::vector<zt_char> &buffer, std::size_t limit,
                     bool lastByteIsTerminator, std::size_t *length, bool *cut = NULL);

template <std::size_t Capacity>
bool CCompactField<Capacity>::operator==(const char *literal) const
{
    std::size_t i = 0;
    for (; literal[i] != '\0'; ++i) {
        if (i >= length || text[i] != literal[i])
            return false;
    }
    return i == length;
}

template <std::size_t Capacity>
std::size_t CCompactText::readQuoted(std::size_t pos, CCompactField<Capacity> &field, const zt_char *what) const
{
    field.length = 0;
    field.text[0] = '\0';
    const std::size_t open = findByte(pos, '"');
    if (open >= m_size)
        return m_size;
    const std::size_t close = copyUntil(
        open + 1, [](const zt_char *p, const zt_char *) { return *p == '"'; }, field, what);
    return close < m_size ? close + 1 : m_size;
}

template <std::size_t Capacity, typename Stop>
std::size_t CCompactText::copyUntil(std::size_t pos, Stop isStop, CCompactField<Capacity> &field,
                                    const zt_char *what) const
{
    field.length = 0;
    field.text[0] = '\0';
    if (pos >= m_size)
        return m_size;
    const zt_char *const end = m_text + m_size;
    const zt_char *p = m_text + pos;
    const zt_char *const kept = static_cast<std::size_t>(end - p) > Capacity ? p + Capacity : end;
    zt_char *out = field.text;
    while (p < kept && !isStop(p, end))
        *out++ = *p++;
    *out = '\0';
    field.length = static_cast<std::size_t>(out - field.text);
    if (p == kept && p < end && !isStop(p, end)) {
        // Over the capacity: the rest is passed, and the cut told.
        while (p < end && !isStop(p, end))
            ++p;
        noteCut(pos, static_cast<std::size_t>(p - m_text) - pos, Capacity, what);
    }
    return static_cast<std::size_t>(p - m_text);
}

template <std::size_t Capacity>
std::size_t CCompactText::readUntil(std::size_t pos, const char *stop, CCompactField<Capacity> &field,
                                    const zt_char *what) const
{
    if (stop[0] != '\0' && stop[1] == '\0') {
        const zt_char byte = stop[0];
        return copyUntil(
            pos, [byte](const zt_char *p, const zt_char *) { return *p == byte; }, field, what);
    }
    if (stop[0] == '<' && stop[1] == '/' && stop[2] == '\0') {
        return copyUntil(
            pos, [](const zt_char *p, const zt_char *end) { return *p == '<' && p + 1 < end && p[1] == '/'; }, field,
            what);
    }
    const std::size_t end = find(pos, stop);
    copyCut(pos, end, field.text, Capacity, &field.length, what);
    return end;
}

ZT_END_NAMESPACE

#endif
