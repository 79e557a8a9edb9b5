#ifndef XOC_CHUNKSINK_H
#define XOC_CHUNKSINK_H

#include <cstddef>

namespace xoc {

// Where the generator's chunks go as they are made: piece by piece, each
// chunk closed by endChunk, so that no chunk has to be held whole.
class IChunkSink {
public:
    virtual ~IChunkSink() = default;
    // The next bytes of the chunk being made.
    virtual void append(const char *data, std::size_t size) = 0;
    // The chunk being made is complete.
    virtual void endChunk() = 0;

    // A sink that stores line feeds as CR LF may take pieces that already
    // hold them so, which saves it a pass over every byte: while
    // takesCrLf() is true, appendCrLf is called instead of append, with
    // every line feed of the piece already preceded by a carriage return.
    virtual bool takesCrLf() const { return false; }
    virtual void appendCrLf(const char *data, std::size_t size) { append(data, size); }
};

} // namespace xoc

#endif
