#include "src/navi/formloom/compacttext.h"

#include "platform/win32/posixpath.h"
#include "src/navi/formloom/descriptionobserver.h"

#include <cstdio>
#include <cstring>

ZT_BEGIN_NAMESPACE

namespace {

zt_int32 offsetOf(std::size_t pos)
{
    return pos > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<zt_int32>(pos);
}

} // namespace

CCompactText::CCompactText(const zt_char *text, std::size_t length)
    : m_text(text), m_size(0), m_observer(NULL), m_file("")
{
    // All reading stops at the first NUL.
    const void *nul = text != NULL ? std::memchr(text, '\0', length) : NULL;
    m_size = text == NULL ? 0 : nul != NULL ? static_cast<std::size_t>(static_cast<const zt_char *>(nul) - text)
                                            : length;
}

void CCompactText::observe(IDescriptionObserver *observer, const zt_char *file)
{
    m_observer = observer;
    m_file = file != NULL ? file : "";
}

std::size_t CCompactText::findText(std::size_t pos, const char *literal) const
{
    const std::size_t n = std::strlen(literal);
    if (n == 0 || pos >= m_size)
        return m_size;
    for (std::size_t i = pos; m_size - i >= n; ++i) {
        const void *hit = std::memchr(m_text + i, literal[0], m_size - i - n + 1);
        if (hit == NULL)
            return m_size;
        i = static_cast<std::size_t>(static_cast<const zt_char *>(hit) - m_text);
        if (std::memcmp(m_text + i, literal, n) == 0)
            return i;
    }
    return m_size;
}

std::size_t CCompactText::skipBlanks(std::size_t pos) const
{
    while (pos < m_size && (m_text[pos] == ' ' || m_text[pos] == '\t' || m_text[pos] == '\r' || m_text[pos] == '\n'))
        ++pos;
    return pos;
}

void CCompactText::noteCut(std::size_t from, std::size_t length, std::size_t capacity, const zt_char *what) const
{
    if (m_observer == NULL)
        return;
    const CFieldCutRecord record = {m_file, offsetOf(from), capacity, length, what != NULL ? what : ""};
    m_observer->fieldCut(record);
}

void CCompactText::copyCut(std::size_t from, std::size_t to, zt_char *out, std::size_t capacity, std::size_t *length,
                           const zt_char *what) const
{
    if (to > m_size)
        to = m_size;
    std::size_t n = to > from ? to - from : 0;
    if (n > capacity) {
        noteCut(from, n, capacity, what);
        n = capacity;
    }
    if (n > 0)
        std::memcpy(out, m_text + from, n);
    out[n] = '\0';
    *length = n;
}

bool readCompactFile(const CMultiByteString &path, std::vector<zt_char> &buffer, std::size_t limit,
                     bool lastByteIsTerminator, std::size_t *length, bool *cut)
{
    if (buffer.size() < limit + 1)
        buffer.resize(limit + 1);
    buffer[0] = '\0';
    *length = 0;
    if (cut != NULL)
        *cut = false;
#if defined(_WIN32)
    std::FILE *file = std::fopen(path.getString(), "rb");
#else
    std::FILE *file = std::fopen(toPosixPath(path.getString()).c_str(), "rb");
#endif
    if (file == NULL)
        return false;
    std::size_t n = std::fread(buffer.data(), 1, limit, file);
    if (cut != NULL)
        *cut = (n == limit && std::fgetc(file) != EOF) || (lastByteIsTerminator && n > 0);
    std::fclose(file);
    if (lastByteIsTerminator && n > 0)
        --n;
    buffer[n] = '\0';
    *length = n;
    return true;
}

ZT_END_NAMESPACE
