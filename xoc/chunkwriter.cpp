#include "xoc/chunkwriter.h"

#include <algorithm>
#include <cstring>

namespace xoc {

CChunkWriter::CChunkWriter(std::FILE *out, std::FILE *console) : m_out(out), m_console(console)
{
    // Unbuffered: the count fwrite returns is what reached the file, which
    // tells which chunks of a failed batch are lost.
    std::setvbuf(m_out, nullptr, _IONBF, 0);
    m_pending.reserve(kBatchBytes + kBatchBytes / 8);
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
    const char *p = data;
    const char *end = p + size;
    // Size the batch for the converted piece first and copy line by line
    // into it: appending each short line costs more than the copy itself.
    const std::size_t lineFeeds = static_cast<std::size_t>(std::count(p, end, '\n'));
    std::size_t at = m_pending.size();
    m_pending.resize(at + size + lineFeeds);
    char *out = &m_pending[0];
    while (p < end) {
        const void *found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char *lineEnd = found != nullptr ? static_cast<const char *>(found) : end;
        std::memcpy(out + at, p, static_cast<std::size_t>(lineEnd - p));
        at += static_cast<std::size_t>(lineEnd - p);
        if (lineEnd == end)
            break;
        out[at++] = '\r';
        out[at++] = '\n';
        p = lineEnd + 1;
    }
    if (m_pending.size() >= kBatchBytes)
        writePending();
}

void CChunkWriter::endChunk()
{
    m_pending += "\r\n";
    m_chunkEnds.push_back(m_pending.size());
    if (m_pending.size() >= kBatchBytes)
        writePending();
}

void CChunkWriter::finish()
{
    if (!m_pending.empty())
        writePending();
}

void CChunkWriter::writePending()
{
    const std::size_t written = std::fwrite(m_pending.data(), 1, m_pending.size(), m_out);
    std::size_t chunkStart = 0;
    for (std::size_t chunkEnd : m_chunkEnds) {
        // Only the first chunk can have begun in an earlier batch.
        if (m_chunkLost || chunkEnd > written)
            std::fputs(kWriteErrorMessage, m_console);
        m_chunkLost = false;
        chunkStart = chunkEnd;
    }
    if (m_pending.size() > chunkStart && written < m_pending.size())
        m_chunkLost = true;
    // A failed write leaves the stream's error flag set; later batches are
    // still tried, as every chunk is.
    std::clearerr(m_out);
    m_pending.clear();
    m_chunkEnds.clear();
}

} // namespace xoc
