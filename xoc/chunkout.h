#ifndef XOC_CHUNKOUT_H
#define XOC_CHUNKOUT_H

// The generator's byte-copying layer, internal to it: where a chunk's
// pieces go (its kept text, or a sink in pieces) and how each kind of
// piece is sized and copied, with and without CR LF. The make... emitters
// name only pieces and their order; everything here is about bytes.

#include "platform/fastscan.h"
#include "xoc/chunksink.h"
#include "xoc/classdesc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The pieces of a chunk are put in place where the chunk is made, so that
// the size of each literal and its line breaks are known when compiled.
#if defined(__GNUC__)
#define XOC_INLINE inline __attribute__((always_inline))
#else
#define XOC_INLINE inline
#endif

namespace xoc {

// A number written in decimal, in full. The digits are made from the
// last one back and end the buffer; the generated code is full of small
// numbers, so the one- and two-digit ones take no loop.
class CDecimal {
public:
    explicit CDecimal(std::uint64_t value)
    {
        char *at = m_digits + sizeof m_digits;
        if (value < 10) {
            *--at = static_cast<char>('0' + value);
        } else if (value < 100) {
            at -= 2;
            at[0] = static_cast<char>('0' + value / 10);
            at[1] = static_cast<char>('0' + value % 10);
        } else {
            for (; value != 0; value /= 10)
                *--at = static_cast<char>('0' + value % 10);
        }
        m_first = static_cast<unsigned char>(at - m_digits);
    }

    // The number of digits.
    std::size_t size() const { return sizeof m_digits - m_first; }
    // Writes the digits at `at`; returns where they end.
    char *copyTo(char *at) const
    {
        const char *from = m_digits + m_first;
        const std::size_t n = size();
        if (n <= 2) {
            at[0] = from[0];
            at[n - 1] = from[n - 1];
        } else if (n <= 4) {
            std::memcpy(at, from, 2);
            std::memcpy(at + n - 2, from + n - 2, 2);
        } else {
            std::memcpy(at, from, n);
        }
        return at + n;
    }

private:
    char m_digits[20]; // enough for any 64-bit value
    unsigned char m_first; // where the digits begin
};

// "int,const CString" for moved(int x, const CString &s): names and the
// reference flag add nothing.
class CTypeList {
public:
    explicit CTypeList(const CFunctionDesc &function) : m_params(function.params)
    {
        m_size = m_params.empty() ? 0 : m_params.size() - 1;
        for (const CParamDesc &param : m_params)
            m_size += param.type.size();
    }

    // Bytes of the types and the commas between them.
    std::size_t size() const { return m_size; }
    // Writes the list at `at`; returns where it ends.
    char *copyTo(char *at) const
    {
        return copyTo(at, [](char *to, std::string_view type) {
            std::memcpy(to, type.data(), type.size());
            return to + type.size();
        });
    }
    // With `copyType(at, type)` copying each type.
    template <class CopyType>
    char *copyTo(char *at, CopyType copyType) const
    {
        for (std::size_t k = 0; k < m_params.size(); ++k) {
            if (k != 0)
                *at++ = ',';
            at = copyType(at, std::string_view(m_params[k].type));
        }
        return at;
    }

private:
    const std::vector<CParamDesc> &m_params;
    std::size_t m_size;
};

// One of two literal pieces, as a condition picks it; both stay literals,
// whose bytes are known where they are put.
template <std::size_t N, std::size_t M>
struct CEither {
    const char (&a)[N];
    const char (&b)[M];
    bool first;
};

// `a` when `first`, else `b`.
template <std::size_t N, std::size_t M>
CEither<N, M> either(bool first, const char (&a)[N], const char (&b)[M])
{
    return CEither<N, M>{a, b, first};
}

// Where a chunk goes while it is made: into its kept text, or, while a
// sink is attached, to the sink in pieces of about kPieceBytes, its kept
// text left empty; with kCrLf, for a sink that takes them, each line feed
// is written as CR LF here. The chunk ends when this goes out of scope.
template <bool kCrLf>
class CChunkOut {
public:
    CChunkOut(std::string &kept, std::string &pieceBuffer, IChunkSink *sink)
        : m_text(sink == nullptr ? kept : pieceBuffer), m_sink(sink)
    {
        // The kept text of a chunk is always replaced. Its buffer, or the
        // piece buffer, is reused: no fresh memory per class, which matters
        // for headers with thousands of classes.
        kept.clear();
        const std::size_t least = sink == nullptr ? kSlackBytes : kPieceBytes + kSlackBytes;
        m_text.resize(std::max(m_text.capacity(), least));
        m_limit = sink == nullptr ? m_text.size() : kPieceBytes;
    }
    CChunkOut(const CChunkOut &) = delete;
    CChunkOut &operator=(const CChunkOut &) = delete;
    ~CChunkOut()
    {
        if (m_sink == nullptr) {
            m_text.resize(m_used);
            return;
        }
        handOver();
        m_sink->endChunk();
    }

    // Appends the pieces in order; the templates below read as the list of
    // pieces that make up each chunk. A piece is a string literal, a text,
    // or a number or type list written in place.
    template <class... Pieces>
    XOC_INLINE void put(const Pieces &...pieces)
    {
        if constexpr (kCrLf) {
            putCrLf(pieces...);
            return;
        }
        const std::size_t size = (sizeOf(pieces) + ...);
        if (size > m_limit - m_used) {
            putSlowly(size, pieces...);
            return;
        }
        char *at = &m_text[m_used];
        ((at = copy(at, pieces)), ...);
        m_used = static_cast<std::size_t>(at - m_text.data());
    }

    static constexpr std::size_t kPieceBytes = std::size_t(1) << 16;

private:
    // Room for the pieces of one put beyond a full piece.
    static constexpr std::size_t kSlackBytes = std::size_t(1) << 12;

    // With CR LF the pieces are written so where each is made, instead of
    // in one more pass over all of them. The literals are known when this
    // is compiled, so their line breaks cost nothing; a text is checked
    // for line feeds as it is copied.
    template <class... Pieces>
    XOC_INLINE void putCrLf(const Pieces &...pieces)
    {
        const std::size_t bound = (boundCrLf(pieces) + ...);
        if (bound > m_limit - m_used) {
            handOver();
            if (bound >= kPieceBytes) {
                (putLarge(pieces), ...);
                return;
            }
        }
        char *at = &m_text[m_used];
        ((at = copyCrLf(at, pieces)), ...);
        m_used = static_cast<std::size_t>(at - m_text.data());
    }

    // At most the bytes a piece takes with CR LF.
    template <std::size_t N>
    static constexpr std::size_t boundCrLf(const char (&)[N])
    {
        return 2 * (N - 1);
    }
    static std::size_t boundCrLf(std::string_view text) { return 2 * text.size(); }
    static std::size_t boundCrLf(const CDecimal &number) { return number.size(); }
    static std::size_t boundCrLf(const CTypeList &types) { return 2 * types.size(); }
    template <std::size_t N, std::size_t M>
    static constexpr std::size_t boundCrLf(const CEither<N, M> &)
    {
        return 2 * (N > M ? N - 1 : M - 1);
    }

    // Writes a piece at `at`, each line feed as CR LF, into room of its
    // boundCrLf; returns where it ends.
    template <std::size_t N>
    static XOC_INLINE char *copyCrLf(char *at, const char (&literal)[N])
    {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 256
#endif
        for (std::size_t k = 0; k + 1 < N; ++k) {
            if (literal[k] == '\n')
                *at++ = '\r';
            *at++ = literal[k];
        }
        return at;
    }
    static XOC_INLINE char *copyCrLf(char *at, std::string_view text)
    {
        // Texts from the header hold no line feed: they are copied in
        // words, and copied again the slow way when one does.
        const char *from = text.data();
        const std::size_t size = text.size();
#if ZT_FAST_SCAN
        if (size >= 16) {
            // Class names and most types: one or two blocks of sixteen.
            const __m128i lineFeed = _mm_set1_epi8('\n');
            __m128i found = _mm_setzero_si128();
            for (std::size_t k = 0; k + 16 <= size; k += 16) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + k));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(at + k), block);
                found = _mm_or_si128(found, _mm_cmpeq_epi8(block, lineFeed));
            }
            const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + size - 16));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(at + size - 16), last);
            found = _mm_or_si128(found, _mm_cmpeq_epi8(last, lineFeed));
            if (_mm_movemask_epi8(found) == 0)
                return at + size;
        } else
#endif
        if (size >= 8) {
            std::uint64_t found = 0;
            std::uint64_t word;
            for (std::size_t k = 0; k + 8 <= size; k += 8) {
                std::memcpy(&word, from + k, 8);
                std::memcpy(at + k, &word, 8);
                found |= lineFeedIn(word);
            }
            std::memcpy(&word, from + size - 8, 8);
            std::memcpy(at + size - 8, &word, 8);
            found |= lineFeedIn(word);
            if (found == 0)
                return at + size;
        } else if (size >= 4) {
            std::uint32_t head;
            std::uint32_t tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + size - 4, 4);
            std::memcpy(at, &head, 4);
            std::memcpy(at + size - 4, &tail, 4);
            if (lineFeedIn(head) == 0 && lineFeedIn(tail) == 0)
                return at + size;
        } else if (size != 0) {
            // Bytes 0, size / 2 and size - 1 are all of them.
            const char first = from[0];
            const char middle = from[size / 2];
            const char last = from[size - 1];
            at[0] = first;
            at[size / 2] = middle;
            at[size - 1] = last;
            if (first != '\n' && middle != '\n' && last != '\n')
                return at + size;
        }
        for (std::size_t k = 0; k < size; ++k) {
            if (from[k] == '\n')
                *at++ = '\r';
            *at++ = from[k];
        }
        return at;
    }
    static char *copyCrLf(char *at, const CDecimal &number) { return number.copyTo(at); }
    template <std::size_t N, std::size_t M>
    static XOC_INLINE char *copyCrLf(char *at, const CEither<N, M> &choice)
    {
        return choice.first ? copyCrLf(at, choice.a) : copyCrLf(at, choice.b);
    }
    static char *copyCrLf(char *at, const CTypeList &types)
    {
        return types.copyTo(at, [](char *to, std::string_view type) { return copyCrLf(to, type); });
    }

    // Non-zero when one of the bytes of `word` is a line feed.
    static std::uint64_t lineFeedIn(std::uint64_t word)
    {
        const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Au;
        return (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
    }
    static std::uint32_t lineFeedIn(std::uint32_t word)
    {
        const std::uint32_t x = word ^ 0x0A0A0A0Au;
        return (x - 0x01010101u) & ~x & 0x80808080u;
    }

    // The bytes a piece takes as it is.
    template <std::size_t N>
    static constexpr std::size_t sizeOf(const char (&)[N])
    {
        return N - 1;
    }
    static std::size_t sizeOf(std::string_view text) { return text.size(); }
    static std::size_t sizeOf(const CDecimal &number) { return number.size(); }
    static std::size_t sizeOf(const CTypeList &types) { return types.size(); }
    template <std::size_t N, std::size_t M>
    static std::size_t sizeOf(const CEither<N, M> &choice)
    {
        return choice.first ? N - 1 : M - 1;
    }

    // Writes a piece at `at` as it is, into room of its sizeOf; returns
    // where it ends.
    template <std::size_t N>
    static char *copy(char *at, const char (&literal)[N])
    {
        std::memcpy(at, literal, N - 1);
        return at + (N - 1);
    }
    // Names are short: copied in place, not by a library call each.
    static char *copy(char *at, std::string_view text)
    {
        const char *from = text.data();
        const std::size_t size = text.size();
        if (size >= 8 && size <= 16) {
            std::memcpy(at, from, 8);
            std::memcpy(at + size - 8, from + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(at, from, 4);
            std::memcpy(at + size - 4, from + size - 4, 4);
        } else if (size > 16) {
            std::memcpy(at, from, size);
        } else {
            for (std::size_t k = 0; k < size; ++k)
                at[k] = from[k];
        }
        return at + size;
    }
    static char *copy(char *at, const CDecimal &number) { return number.copyTo(at); }
    static char *copy(char *at, const CTypeList &types) { return types.copyTo(at); }
    template <std::size_t N, std::size_t M>
    static XOC_INLINE char *copy(char *at, const CEither<N, M> &choice)
    {
        return choice.first ? copy(at, choice.a) : copy(at, choice.b);
    }

    // A put that does not fit: with a sink, what is gathered goes to it
    // first, and a text as large as a whole piece goes to it as it is;
    // without one, the kept text grows.
    template <class... Pieces>
    void putSlowly(std::size_t size, const Pieces &...pieces)
    {
        if (m_sink != nullptr) {
            handOver();
            if (size >= kPieceBytes) {
                (putLarge(pieces), ...);
                return;
            }
        } else {
            makeRoom(size);
            m_limit = m_text.size();
        }
        char *at = &m_text[m_used];
        ((at = copy(at, pieces)), ...);
        m_used = static_cast<std::size_t>(at - m_text.data());
    }

    // One piece of a put too large for the piece buffer: a text as large
    // as a whole piece goes to the sink as it is, for it to convert.
    template <class Piece>
    void putLarge(const Piece &piece)
    {
        std::size_t room = 0;
        if constexpr (kCrLf)
            room = boundCrLf(piece);
        else
            room = sizeOf(piece);
        if constexpr (std::is_convertible_v<const Piece &, std::string_view>) {
            if (room >= kPieceBytes) {
                handOver();
                const std::string_view text(piece);
                m_sink->append(text.data(), text.size());
                return;
            }
        }
        makeRoom(room);
        char *at = &m_text[m_used];
        if constexpr (kCrLf)
            at = copyCrLf(at, piece);
        else
            at = copy(at, piece);
        m_used = static_cast<std::size_t>(at - m_text.data());
        if (m_used >= kPieceBytes)
            handOver();
    }

    // Grows the text so that `size` more bytes fit after those used.
    void makeRoom(std::size_t size)
    {
        if (size > m_text.size() - m_used)
            m_text.resize(std::max(2 * m_text.size(), m_used + size));
    }

    // Gives the sink the bytes gathered so far and starts over.
    void handOver()
    {
        if (m_used != 0) {
            if constexpr (kCrLf)
                m_sink->appendCrLf(m_text.data(), m_used);
            else
                m_sink->append(m_text.data(), m_used);
        }
        m_used = 0;
    }

    std::string &m_text;
    IChunkSink *m_sink;
    std::size_t m_used = 0;
    std::size_t m_limit = 0; // where a put no longer goes straight in
};

// Makes one chunk with `body(out)`, out the CChunkOut that suits the sink.
template <class Body>
void emitChunk(std::string &kept, std::string &pieceBuffer, IChunkSink *sink, Body body)
{
    if (sink != nullptr && sink->takesCrLf()) {
        CChunkOut<true> out(kept, pieceBuffer, sink);
        body(out);
    } else {
        CChunkOut<false> out(kept, pieceBuffer, sink);
        body(out);
    }
}

} // namespace xoc

#endif
