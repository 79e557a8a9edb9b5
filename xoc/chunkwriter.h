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
// Where a writer that makes batches for another one hands each full batch:
// it takes the batch's bytes and chunk ends and returns the buffer (of
// kBatchBytes + 2) to fill next.
class IBatchHandoff {
public:
    virtual ~IBatchHandoff() = default;
    virtual char *handOff(char *batch, std::size_t size, std::vector<std::size_t> &chunkEnds) = 0;
};

class CChunkWriter : public IChunkSink {
public:
    CChunkWriter(std::FILE *out, std::FILE *console);
    // A writer that makes batches only, into `firstBatch` and the buffers
    // `handoff` gives back, for a writer with a file to write them.
    CChunkWriter(IBatchHandoff *handoff, char *firstBatch);
    CChunkWriter(const CChunkWriter &) = delete;
    CChunkWriter &operator=(const CChunkWriter &) = delete;
    ~CChunkWriter() override;

    void write(const std::string &chunk);
    void append(const char *data, std::size_t size) override;
    void endChunk() override;
    // Writes what is still gathered; called before the file is closed.
    void finish();
    // Writes a batch another writer made, as if this one had made it;
    // what this one gathered must be written first (finish).
    void writeBatch(const char *batch, std::size_t size, const std::vector<std::size_t> &chunkEnds);

    // Small enough to stay in the processor's cache between writes, large
    // enough that the writes cost next to nothing.
    static constexpr std::size_t kBatchBytes = std::size_t(1) << 18;
    static constexpr const char *kWriteErrorMessage = "file write error\n";

private:
    void writePending();

    std::FILE *m_out = nullptr;
    std::FILE *m_console = nullptr;
    IBatchHandoff *m_handoff = nullptr;
    std::unique_ptr<char[]> m_ownBatch;
    // The batch: kBatchBytes and room for the CR LF of one more chunk end.
    char *m_pending;
    std::size_t m_pendingSize = 0;
    std::vector<std::size_t> m_chunkEnds; // end offset of each chunk completed in the batch
    bool m_chunkLost = false;             // the chunk in progress lost bytes in an earlier batch
};

} // namespace xoc

#endif
