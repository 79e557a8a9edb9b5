#ifndef ZT_PACKER_FORMAT_CODEDOUTPUT_H
#define ZT_PACKER_FORMAT_CODEDOUTPUT_H

// Internal to the codecs: the encoders' growing output buffer and the
// allocator it goes through (the C allocator, or a test's stand-in).

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ZT {

struct CodecAllocator {
    void *(*resize)(void *block, std::size_t bytes); // realloc semantics
    void (*release)(void *block);                    // free semantics
};

// realloc and free, through CSimpleAlloc.
const CodecAllocator &cCodecAllocator();

constexpr std::size_t kCodedOutputStep = 65535;

// The block starts at kCodedOutputStep bytes and grows by that step; the
// length always stays below the capacity, so callers ask for room with
// the size of the packet they are about to append.
class CCodedOutput {
public:
    explicit CCodedOutput(const CodecAllocator &alloc) : m_alloc(alloc) {}
    CCodedOutput(const CCodedOutput &) = delete;
    CCodedOutput &operator=(const CCodedOutput &) = delete;
    ~CCodedOutput()
    {
        if (m_data)
            m_alloc.release(m_data);
    }

    bool start() { return grow(); }

    // Makes sure that appending `bytes` more does not reach the capacity.
    bool reserve(std::size_t bytes)
    {
        return m_length + bytes < m_capacity || grow();
    }

    unsigned char *tail() { return m_data + m_length; }
    void advance(std::size_t bytes) { m_length += bytes; }
    void put(unsigned char byte) { m_data[m_length++] = byte; }
    void put(const unsigned char *bytes, std::size_t count)
    {
        std::memcpy(m_data + m_length, bytes, count);
        m_length += count;
    }
    std::size_t length() const { return m_length; }

    // Shrinks to the exact length and hands the block to the caller.
    bool finish(unsigned char **out, std::uint32_t *outLen)
    {
        if (m_length > UINT32_MAX)
            return false;
        // A failed shrink leaves the larger block, which holds the same bytes.
        if (void *exact = m_alloc.resize(m_data, m_length))
            m_data = static_cast<unsigned char *>(exact);
        *out = m_data;
        *outLen = static_cast<std::uint32_t>(m_length);
        m_data = nullptr;
        return true;
    }

private:
    bool grow()
    {
        // A coded stream longer than a 32-bit length cannot be described.
        if (m_capacity > UINT32_MAX)
            return false;
        void *block = m_alloc.resize(m_data, m_capacity + kCodedOutputStep);
        if (!block)
            return false;
        m_data = static_cast<unsigned char *>(block);
        m_capacity += kCodedOutputStep;
        return true;
    }

    const CodecAllocator &m_alloc;
    unsigned char *m_data = nullptr;
    std::size_t m_length = 0;
    std::size_t m_capacity = 0;
};

// The encoders with their allocator named; the public functions pass the C one.
bool rle8EncodeWith(const CodecAllocator &alloc, const unsigned char *src, std::uint32_t srcLen,
                    unsigned char **out, std::uint32_t *outLen);
bool rle16EncodeWith(const CodecAllocator &alloc, const std::uint16_t *src, std::uint32_t srcUnits,
                     unsigned char **out, std::uint32_t *outLen);
bool lzssEncodeWith(const CodecAllocator &alloc, const unsigned char *src, std::uint32_t srcLen,
                    unsigned char **out, std::uint32_t *outLen);

} // namespace ZT

#endif
