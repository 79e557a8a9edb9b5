#ifndef XOC_CHUNKWRITER_H
#define XOC_CHUNKWRITER_H

#include <cstdio>
#include <string>
#include <vector>

namespace xoc {

// Writes the generated chunks to the output file, each followed by one line
// break, every line feed stored as CR LF. Chunks are gathered and written in
// large batches; a batch that fails is still reported chunk by chunk
// ("file write error\n" for each chunk not fully written), so a header with
// many classes costs few writes.
class CChunkWriter {
public:
    CChunkWriter(std::FILE *out, std::FILE *console);
    CChunkWriter(const CChunkWriter &) = delete;
    CChunkWriter &operator=(const CChunkWriter &) = delete;
    ~CChunkWriter();

    void write(const std::string &chunk);
    // Writes what is still gathered; called before the file is closed.
    void finish();

    static constexpr std::size_t kBatchBytes = std::size_t(1) << 20;
    static constexpr const char *kWriteErrorMessage = "file write error\n";

private:
    void writePending();

    std::FILE *m_out;
    std::FILE *m_console;
    std::string m_pending;
    std::vector<std::size_t> m_chunkEnds; // end offset of each gathered chunk in m_pending
};

} // namespace xoc

#endif
