#ifndef ZT_PACKER_FORMAT_RLEENCODE_H
#define ZT_PACKER_FORMAT_RLEENCODE_H

// Internal: the run-length encoder over units of sizeof(Unit) bytes, shared
// by the byte and the 2-byte coder.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "packer/format/codedoutput.h"

namespace ZT {

constexpr std::size_t kRleMaxCount = 127;
constexpr unsigned char kRleRepeatFlag = 0x80;

template <typename Unit>
inline Unit loadUnit(const unsigned char *at)
{
    Unit unit;
    std::memcpy(&unit, at, sizeof unit);
    return unit;
}

// Units are compared and copied as bytes: a unit keeps the byte order it had.
template <typename Unit>
bool rleEncodeUnits(const CodecAllocator &alloc, const unsigned char *src, std::size_t units,
                    unsigned char **out, std::uint32_t *outLen)
{
    constexpr std::size_t width = sizeof(Unit);
    if (units == 0) {
        *out = nullptr;
        *outLen = 0;
        return true;
    }
    CCodedOutput coded(alloc);
    if (!coded.start())
        return false;

    auto unitAt = [src](std::size_t i) { return loadUnit<Unit>(src + i * width); };
    std::size_t p = 0;
    while (p < units) {
        const Unit first = unitAt(p);
        std::size_t run = 1;
        while (run < kRleMaxCount && p + run < units && unitAt(p + run) == first)
            ++run;

        if (run >= 2) {
            if (!coded.reserve(1 + width))
                return false;
            coded.put(static_cast<unsigned char>(kRleRepeatFlag + run));
            coded.put(src + p * width, width);
            p += run;
            continue;
        }

        // Literal packet: room for its header and a full 128 units.
        if (!coded.reserve(1 + 128 * width))
            return false;
        std::size_t count = 0;
        for (std::size_t j = p;; ++j) {
            const std::size_t withThis = j - p + 1;
            if (j == units - 1 || withThis == kRleMaxCount) {
                count = withThis;
                break;
            }
            // An equal neighbour starts the next (repeat) packet.
            if (unitAt(j) == unitAt(j + 1)) {
                count = withThis - 1;
                break;
            }
        }
        coded.put(static_cast<unsigned char>(count));
        coded.put(src + p * width, count * width);
        p += count;
    }
    return coded.finish(out, outLen);
}

} // namespace ZT

#endif
