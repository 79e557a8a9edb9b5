#include "src/navi/formloom/compacttext.h"

#include "platform/win32/posixpath.h"
#include "src/navi/formloom/descriptionobserver.h"

#include <cstdio>
#include <cstring>

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

bool readCompactFile(const CMultiByteString &path, std::vector<zt_char> &buffer, std::size_t limit,
                     bool lastByteIsTerminator, std::size_t *length, bool *cut)
{
    if (buffer.empty())
        buffer.resize(1);
    buffer[0] = '\0';
    *length = 0;
    if (cut != NULL)
        *cut = false;
#if defined(_WIN32)
    if (buffer.size() < limit + 1)
        buffer.resize(limit + 1);
    std::FILE *file = std::fopen(path.getString(), "rb");
    if (file == NULL)
        return false;
    std::size_t n = std::fread(buffer.data(), 1, limit, file);
    const bool more = n == limit && std::fgetc(file) != EOF;
    std::fclose(file);
#else
    const int file = ::open(toPosixPath(path.getString()).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // The buffer takes what the file's size promises and one byte more,
    // so that a file that grew meanwhile is read on up to the limit; a
    // buffer of the full limit is made only when a file needs it.
    std::size_t want = limit;
    struct stat info;
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
        static_cast<unsigned long long>(info.st_size) < limit)
        want = static_cast<std::size_t>(info.st_size) + 1;
    std::size_t n = 0;
    for (;;) {
        if (buffer.size() < want + 1)
            buffer.resize(want + 1);
        while (n < want) {
            const ssize_t got = ::read(file, buffer.data() + n, want - n);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            n += static_cast<std::size_t>(got);
        }
        if (n < want || want == limit)
            break;
        want = limit;
    }
    bool more = false;
    if (n == limit) {
        zt_char extra = 0;
        ssize_t got = 0;
        do
            got = ::read(file, &extra, 1);
        while (got < 0 && errno == EINTR);
        more = got > 0;
    }
    ::close(file);
#endif
    if (cut != NULL)
        *cut = more || (lastByteIsTerminator && n > 0);
    if (lastByteIsTerminator && n > 0)
        --n;
    buffer[n] = '\0';
    *length = n;
    return true;
}

ZT_END_NAMESPACE
