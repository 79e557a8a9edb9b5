#include "src/navi/formloom/compacttext.h"

#include "platform/win32/posixpath.h"
#include "src/navi/formloom/descriptionobserver.h"

#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <sys/stat.h>
#include <sys/types.h>
#else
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

namespace {

// The file at path opened for reading when it is a regular file: not
// waiting on a FIFO, which would keep the open waiting for a writer, and
// not taking a directory or a device (a directory reads as nothing, a
// link to /dev/zero as endless NUL bytes) for an empty text.
#if defined(_WIN32)
std::FILE *openRegular(const zt_char *path, CFileRecord::Status *status)
{
    struct _stat64 info;
    if (_stat64(path, &info) == 0 && (info.st_mode & _S_IFMT) != _S_IFREG) {
        *status = CFileRecord::Unreadable;
        return NULL;
    }
    std::FILE *file = std::fopen(path, "rb");
    if (file == NULL) {
        *status = CFileRecord::Missing;
        return NULL;
    }
    if (_fstat64(_fileno(file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        std::fclose(file);
        *status = CFileRecord::Unreadable;
        return NULL;
    }
    *status = CFileRecord::Read;
    return file;
}
#else
int openRegular(const zt_char *path, CFileRecord::Status *status, struct stat *info)
{
    const int file = ::open(toPosixPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        *status = CFileRecord::Missing;
        return -1;
    }
    if (::fstat(file, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(file);
        *status = CFileRecord::Unreadable;
        return -1;
    }
    // Reading a regular file never waits; the flag only served the open.
    const int flags = ::fcntl(file, F_GETFL);
    if (flags != -1)
        ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
    *status = CFileRecord::Read;
    return file;
}

// One read, again when a signal came in first: bytes read, 0 at the end,
// -1 on a failure.
ssize_t readSome(int file, zt_char *into, std::size_t count)
{
    ssize_t got = 0;
    do
        got = ::read(file, into, count);
    while (got < 0 && errno == EINTR);
    return got;
}
#endif

// What a reader starts from: an empty text, nothing cut.
void beginText(std::vector<zt_char> &buffer, std::size_t *length, bool *cut)
{
    if (buffer.empty())
        buffer.resize(1);
    buffer[0] = '\0';
    *length = 0;
    if (cut != NULL)
        *cut = false;
}

// The n bytes read into buffer kept as the text, more telling whether the
// source went on past them: the configuration's last byte read becomes
// the terminator when lastByteIsTerminator says so.
void keepText(std::vector<zt_char> &buffer, std::size_t n, bool more, bool lastByteIsTerminator, std::size_t *length,
              bool *cut)
{
    if (cut != NULL)
        *cut = more || (lastByteIsTerminator && n > 0);
    if (lastByteIsTerminator && n > 0)
        --n;
    buffer[n] = '\0';
    *length = n;
}

} // namespace

bool readCompactFile(const CMultiByteString &path, std::vector<zt_char> &buffer, std::size_t limit,
                     bool lastByteIsTerminator, std::size_t *length, bool *cut, CFileRecord::Status *status)
{
    beginText(buffer, length, cut);
    CFileRecord::Status opened = CFileRecord::Read;
    if (status == NULL)
        status = &opened;
#if defined(_WIN32)
    std::FILE *file = openRegular(path.getString(), status);
    if (file == NULL)
        return false;
    if (buffer.size() < limit + 1)
        buffer.resize(limit + 1);
    std::size_t n = std::fread(buffer.data(), 1, limit, file);
    const bool more = n == limit && std::fgetc(file) != EOF;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
#else
    struct stat info;
    const int file = openRegular(path.getString(), status, &info);
    if (file < 0)
        return false;
    // The buffer takes what the file's size promises and one byte more,
    // so that a file that grew meanwhile is read on up to the limit; a
    // buffer of the full limit is made only when a file needs it.
    std::size_t want = limit;
    if (info.st_size >= 0 && static_cast<unsigned long long>(info.st_size) < limit)
        want = static_cast<std::size_t>(info.st_size) + 1;
    std::size_t n = 0;
    bool failed = false;
    for (;;) {
        if (buffer.size() < want + 1)
            buffer.resize(want + 1);
        while (n < want) {
            const ssize_t got = readSome(file, buffer.data() + n, want - n);
            failed = got < 0;
            if (got <= 0)
                break;
            n += static_cast<std::size_t>(got);
        }
        if (n < want || want == limit)
            break;
        want = limit;
    }
    bool more = false;
    if (n == limit && !failed) {
        zt_char extra = 0;
        const ssize_t got = readSome(file, &extra, 1);
        failed = got < 0;
        more = got > 0;
    }
    ::close(file);
#endif
    // What a failed read left is not the file's text.
    if (failed) {
        *status = CFileRecord::Unreadable;
        buffer[0] = '\0';
        return false;
    }
    keepText(buffer, n, more, lastByteIsTerminator, length, cut);
    return true;
}

bool readCompactText(const std::string &text, std::vector<zt_char> &buffer, std::size_t limit,
                     bool lastByteIsTerminator, std::size_t *length, bool *cut, CFileRecord::Status *status)
{
    beginText(buffer, length, cut);
    if (status != NULL)
        *status = CFileRecord::Read;
    const std::size_t n = text.size() < limit ? text.size() : limit;
    if (buffer.size() < n + 1)
        buffer.resize(n + 1);
    if (n > 0)
        std::memcpy(buffer.data(), text.data(), n);
    keepText(buffer, n, text.size() > limit, lastByteIsTerminator, length, cut);
    return true;
}

ZT_END_NAMESPACE
