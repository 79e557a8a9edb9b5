#include "xoc/chunkwriter.h"

#include "platform/fastscan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace xoc {

namespace {

#if ZT_FAST_SCAN
// The line feeds among the 64 bytes at p, one bit per byte.
std::uint64_t lineFeedBits(const char *p)
{
    const __m128i lineFeed = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (unsigned k = 0; k < 64; k += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed))))
                << k;
    }
    return bits;
}

// Moves the 64 bytes at p to `out` in four 16-byte moves; the caller
// keeps as many of them as it needs and writes over the rest.
void copyUpTo64(char *out, const char *p)
{
    for (unsigned k = 0; k < 64; k += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k)));
}
#endif

// Copies [p, end) to `out`, each line feed as CR LF; returns the end of
// what it wrote, at most twice the length further. Lines are short, so the
// line feeds are found 64 bytes at a time and the text between them is
// moved in whole blocks where there is room for that.
char *copyWithCrLf(const char *p, const char *end, char *out)
{
#if ZT_FAST_SCAN
    // Each block reads up to 64 bytes past its own: the last two blocks go
    // the plain way.
    while (end - p >= 128) {
        std::uint64_t bits = lineFeedBits(p);
        unsigned from = 0;
        for (; bits != 0; bits &= bits - 1) {
            const unsigned at = static_cast<unsigned>(__builtin_ctzll(bits));
            copyUpTo64(out, p + from);
            out += at - from;
            out[0] = '\r';
            out[1] = '\n';
            out += 2;
            from = at + 1;
        }
        copyUpTo64(out, p + from);
        out += 64 - from;
        p += 64;
    }
#endif
    while (p < end) {
        const void *found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char *lineEnd = found != nullptr ? static_cast<const char *>(found) : end;
        std::memcpy(out, p, static_cast<std::size_t>(lineEnd - p));
        out += lineEnd - p;
        if (lineEnd == end)
            break;
        *out++ = '\r';
        *out++ = '\n';
        p = lineEnd + 1;
    }
    return out;
}

} // namespace

CChunkWriter::CChunkWriter(std::FILE *out, std::FILE *console)
    : m_out(out), m_console(console), m_pending(new char[kBatchBytes + 2])
{
    // Unbuffered: the count fwrite returns is what reached the file, which
    // tells which chunks of a failed batch are lost.
    std::setvbuf(m_out, nullptr, _IONBF, 0);
}

CChunkWriter::~CChunkWriter()
{
    finish();
}

void CChunkWriter::write(const std::string &chunk)
{
    append(chunk.data(), chunk.size());
    endChunk();
}

void CChunkWriter::append(const char *data, std::size_t size)
{
    // Converted in slices that fit the batch even if every byte were a
    // line feed; the batch is written out whenever it is full.
    const char *end = data + size;
    while (data < end) {
        const std::size_t room = kBatchBytes - m_pendingSize;
        const char *sliceEnd = data + std::min(static_cast<std::size_t>(end - data), room / 2);
        char *batch = m_pending.get();
        m_pendingSize = static_cast<std::size_t>(copyWithCrLf(data, sliceEnd, batch + m_pendingSize) - batch);
        data = sliceEnd;
        if (m_pendingSize + 1 >= kBatchBytes)
            writePending();
    }
}

void CChunkWriter::appendCrLf(const char *data, std::size_t size)
{
    const char *end = data + size;
    while (data < end) {
        const std::size_t slice = std::min(static_cast<std::size_t>(end - data), kBatchBytes - m_pendingSize);
        std::memcpy(m_pending.get() + m_pendingSize, data, slice);
        m_pendingSize += slice;
        data += slice;
        if (m_pendingSize + 1 >= kBatchBytes)
            writePending();
    }
}

void CChunkWriter::endChunk()
{
    // The batch always has room for these two beyond kBatchBytes.
    m_pending[m_pendingSize++] = '\r';
    m_pending[m_pendingSize++] = '\n';
    m_chunkEnds.push_back(m_pendingSize);
    if (m_pendingSize >= kBatchBytes)
        writePending();
}

void CChunkWriter::finish()
{
    if (m_pendingSize != 0)
        writePending();
}

void CChunkWriter::writePending()
{
    const std::size_t written = std::fwrite(m_pending.get(), 1, m_pendingSize, m_out);
    std::size_t chunkStart = 0;
    for (std::size_t chunkEnd : m_chunkEnds) {
        // Only the first chunk can have begun in an earlier batch.
        if (m_chunkLost || chunkEnd > written)
            std::fputs(kWriteErrorMessage, m_console);
        m_chunkLost = false;
        chunkStart = chunkEnd;
    }
    if (m_pendingSize > chunkStart && written < m_pendingSize)
        m_chunkLost = true;
    // A failed write leaves the stream's error flag set; later batches are
    // still tried, as every chunk is.
    std::clearerr(m_out);
    m_pendingSize = 0;
    m_chunkEnds.clear();
}

} // namespace xoc
