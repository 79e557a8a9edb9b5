#ifndef XOC_CHUNKWRITER_H
#define XOC_CHUNKWRITER_H

#include "xoc/chunksink.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace xoc {

// Writes the generated chunks to the output file, each followed by one line
// break, every line feed stored as CR LF. Chunks arrive whole (write) or in
// pieces (append, endChunk) and are gathered into one batch of bounded size
// that is written whenever it is full; a batch that fails is still reported
// chunk by chunk ("file write error\n" for each chunk not fully written,
// also one that began in an earlier batch), so a header with many classes
// costs few writes and a huge chunk is never held whole.
class CChunkWriter : public IChunkSink {
public:
    CChunkWriter(std::FILE *out, std::FILE *console);
    CChunkWriter(const CChunkWriter &) = delete;
    CChunkWriter &operator=(const CChunkWriter &) = delete;
    ~CChunkWriter() override;

    void write(const std::string &chunk);
    void append(const char *data, std::size_t size) override;
    void endChunk() override;
    bool takesCrLf() const override { return true; }
    void appendCrLf(const char *data, std::size_t size) override;
    // Writes what is still gathered; called before the file is closed.
    void finish();

    // Small enough to stay in the processor's cache between writes, large
    // enough that the writes cost next to nothing.
    static constexpr std::size_t kBatchBytes = std::size_t(1) << 18;
    static constexpr const char *kWriteErrorMessage = "file write error\n";

private:
    void writePending();

    std::FILE *m_out;
    std::FILE *m_console;
    // The batch: kBatchBytes and room for the CR LF of one more chunk end.
    std::unique_ptr<char[]> m_pending;
    std::size_t m_pendingSize = 0;
    std::vector<std::size_t> m_chunkEnds; // end offset of each chunk completed in the batch
    bool m_chunkLost = false;             // the chunk in progress lost bytes in an earlier batch
};

} // namespace xoc

#endif
