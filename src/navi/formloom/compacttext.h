#ifndef FORMLOOM_COMPACTTEXT_H
#define FORMLOOM_COMPACTTEXT_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

#include <cstddef>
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
    // Whether literal stands at pos.
    bool startsWith(std::size_t pos, const char *literal) const;
    // The first position at or after pos where literal stands; size() when none.
    std::size_t find(std::size_t pos, const char *literal) const;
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
    std::size_t open = pos;
    while (open < m_size && m_text[open] != '"')
        ++open;
    if (open >= m_size)
        return m_size;
    std::size_t close = open + 1;
    while (close < m_size && m_text[close] != '"')
        ++close;
    copyCut(open + 1, close, field.text, Capacity, &field.length, what);
    return close < m_size ? close + 1 : m_size;
}

template <std::size_t Capacity>
std::size_t CCompactText::readUntil(std::size_t pos, const char *stop, CCompactField<Capacity> &field,
                                    const zt_char *what) const
{
    const std::size_t end = find(pos, stop);
    copyCut(pos, end, field.text, Capacity, &field.length, what);
    return end;
}

ZT_END_NAMESPACE

#endif
