#ifndef FORMLOOM_COMPACTTEXT_H
#define FORMLOOM_COMPACTTEXT_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "src/navi/formloom/descriptionrecords.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fastscan.h"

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
    // Only the text up to its terminator is ever read: the rest of the
    // buffer is left as it is, not cleared for every field of every entry.
    CCompactField() { text[0] = '\0'; }

    zt_char text[Capacity + 1];
    std::size_t length = 0;

    bool isEmpty() const { return length == 0; }
    bool operator==(const char *literal) const;
};

// The fields of a compact widget entry: id, class and parent id, then the
// active value of a top-level widget.
struct CCompactWidgetFields {
    CCompactField<CompactCapacity::kObjectId> id;
    CCompactField<CompactCapacity::kClassName> className;
    CCompactField<CompactCapacity::kParentId> parentId;
    CCompactField<CompactCapacity::kActive> active;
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
    // Most distances in these texts are a few bytes, over which a loop
    // beats a call of memchr.
    std::size_t findByte(std::size_t pos, zt_char byte) const
    {
        for (; pos < m_size; ++pos) {
            if (m_text[pos] == byte)
                return pos;
        }
        return m_size;
    }
    // As findByte, for the end of a field: sixteen bytes at a step where
    // the processor can.
    std::size_t findFieldEnd(std::size_t pos, zt_char byte) const
    {
#if ZT_FAST_SCAN
        if (pos < m_size && m_size - pos >= 16) {
            const __m128i wanted = _mm_set1_epi8(byte);
            do {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_text + pos));
                const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
                if (hits != 0)
                    return pos + static_cast<std::size_t>(__builtin_ctz(hits));
                pos += 16;
            } while (m_size - pos >= 16);
        }
#endif
        return findByte(pos, byte);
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
    std::size_t findText(std::size_t pos, const char *literal) const;
    // The first "</" at or after pos; size() when none.
    std::size_t findClosingTag(std::size_t pos) const
    {
        for (pos = findByte(pos, '<'); pos < m_size; pos = findByte(pos + 1, '<')) {
            if (pos + 1 < m_size && m_text[pos + 1] == '/')
                return pos;
        }
        return m_size;
    }
    // The bytes from from up to to (at most size()) into field, cut to its
    // capacity.
    template <std::size_t Capacity>
    void copyField(std::size_t from, std::size_t to, CCompactField<Capacity> &field, const zt_char *what) const;
    void noteCut(std::size_t from, std::size_t length, std::size_t capacity, const zt_char *what) const;

    const zt_char *m_text;
    std::size_t m_size;
    IDescriptionObserver *m_observer;
    const zt_char *m_file;
};

// Reads the file at path (backslashes as separators on every system) into
// buffer: at most limit bytes, then a terminator. The buffer grows to what
// the file needs, at most limit + 1 bytes, and is never shrunk here. With
// lastByteIsTerminator the last byte read is overwritten by the terminator
// instead (the configuration's rule). Only a regular file is read, and
// opening one never waits (a FIFO would wait for a writer for ever). False
// when nothing can be read: status says Missing (the file cannot be opened)
// or Unreadable (no regular file, or a read failed), and the text is then
// empty. With cut, also tells whether the file holds bytes that were not
// kept (past limit, or the overwritten last byte).
bool readCompactFile(const CMultiByteString &path, std::vector<zt_char> &buffer, std::size_t limit,
                     bool lastByteIsTerminator, std::size_t *length, bool *cut = NULL,
                     CFileRecord::Status *status = NULL);
// The same for a file's bytes held in memory, text: read as a regular
// file of them is read, to the same limits.
bool readCompactText(const std::string &text, std::vector<zt_char> &buffer, std::size_t limit,
                     bool lastByteIsTerminator, std::size_t *length, bool *cut = NULL,
                     CFileRecord::Status *status = NULL);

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
    const std::size_t close = findFieldEnd(open + 1, '"');
    copyField(open + 1, close, field, what);
    return close < m_size ? close + 1 : m_size;
}

template <std::size_t Capacity>
void CCompactText::copyField(std::size_t from, std::size_t to, CCompactField<Capacity> &field,
                             const zt_char *what) const
{
    if (to > m_size)
        to = m_size;
    std::size_t n = to > from ? to - from : 0;
    if (n > Capacity) {
        noteCut(from, n, Capacity, what);
        n = Capacity;
    }
    // Most fields are short: one fixed copy of 16 bytes, where both the
    // text and the field have them, instead of a call for a few.
    if (Capacity >= 15 && n <= 16 && from < m_size && m_size - from >= 16)
        std::memcpy(field.text, m_text + from, 16);
    else if (n > 0)
        std::memcpy(field.text, m_text + from, n);
    field.text[n] = '\0';
    field.length = n;
}

template <std::size_t Capacity>
std::size_t CCompactText::readUntil(std::size_t pos, const char *stop, CCompactField<Capacity> &field,
                                    const zt_char *what) const
{
    const std::size_t end = stop[0] != '\0' && stop[1] == '\0'                    ? findFieldEnd(pos, stop[0])
                            : stop[0] == '<' && stop[1] == '/' && stop[2] == '\0' ? findClosingTag(pos)
                                                                                  : find(pos, stop);
    copyField(pos, end, field, what);
    return end;
}

ZT_END_NAMESPACE

#endif
