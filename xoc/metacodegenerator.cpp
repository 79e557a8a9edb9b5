#include "xoc/metacodegenerator.h"

#include "xoc/metacodetext.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The pieces of a chunk are put in place where the chunk is made, so that
// the size of each literal and its line breaks are known when compiled.
#if defined(__GNUC__)
#define XOC_INLINE inline __attribute__((always_inline))
#else
#define XOC_INLINE inline
#endif

namespace xoc {

namespace {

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

    std::size_t size() const { return sizeof m_digits - m_first; }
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

    std::size_t size() const { return m_size; }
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
                (putLargeCrLf(pieces), ...);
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
#if defined(__SSE2__)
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

    // One piece of a put too large for the piece buffer: a text as large
    // as a whole piece goes to the sink as it is, for it to convert.
    template <class Piece>
    void putLargeCrLf(const Piece &piece)
    {
        const std::size_t bound = boundCrLf(piece);
        if constexpr (std::is_convertible_v<const Piece &, std::string_view>) {
            if (bound >= kPieceBytes) {
                handOver();
                const std::string_view text(piece);
                m_sink->append(text.data(), text.size());
                return;
            }
        }
        makeRoom(bound);
        m_used = static_cast<std::size_t>(copyCrLf(&m_text[m_used], piece) - m_text.data());
        if (m_used >= kPieceBytes)
            handOver();
    }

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

    template <class Piece>
    void putLarge(const Piece &piece)
    {
        const std::size_t size = sizeOf(piece);
        if constexpr (std::is_convertible_v<const Piece &, std::string_view>) {
            if (size >= kPieceBytes) {
                handOver();
                const std::string_view text(piece);
                m_sink->append(text.data(), text.size());
                return;
            }
        }
        makeRoom(size);
        m_used = static_cast<std::size_t>(copy(&m_text[m_used], piece) - m_text.data());
        if (m_used >= kPieceBytes)
            handOver();
    }

    void makeRoom(std::size_t size)
    {
        if (size > m_text.size() - m_used)
            m_text.resize(std::max(2 * m_text.size(), m_used + size));
    }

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

bool hasBase(const CClassDesc &desc)
{
    return desc.baseClassName != kNoBaseClass;
}

// The invoke casts drop one final '&' of a type written as "CString&".
std::string_view argumentType(const std::string &type)
{
    std::string_view text(type);
    if (!text.empty() && text.back() == '&')
        text.remove_suffix(1);
    return text;
}

// Invoke cases: pp[1] .. pp[n] point to the arguments.
template <class Out>
void appendInvokeCases(Out &out, const CClassDesc &desc)
{
    for (std::size_t i = 0; i < desc.functions.size(); ++i) {
        const CFunctionDesc &function = desc.functions[i];
        out.put("\t\tcase ", CDecimal(i), ": ", function.name, "(");
        const std::size_t n = function.params.size();
        if (n == 0)
            out.put("); break;\n\t");
        // Literals with a line break are put as literals, not chosen as
        // texts, so that a CR LF sink gets them made when compiled.
        for (std::size_t k = 1; k < n; ++k)
            out.put("(*reinterpret_cast<", argumentType(function.params[k - 1].type), "(*)>(pp[", CDecimal(k),
                    "])),");
        if (n != 0)
            out.put("(*reinterpret_cast<", argumentType(function.params[n - 1].type), "(*)>(pp[", CDecimal(n),
                    "]))); break;\n\t");
    }
}

// Property cases keep the property's position as label, with or without
// the accessor of the block.
template <class Out>
void appendReadCases(Out &out, const CClassDesc &desc)
{
    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        const CPropertyDesc &property = desc.properties[j];
        if (!property.readAccessor.empty())
            out.put("\t\tcase ", CDecimal(j), ": *reinterpret_cast< ", property.type, "*>(_v) = ",
                    property.readAccessor, "(); break;\n\t");
    }
}

template <class Out>
void appendWriteCases(Out &out, const CClassDesc &desc)
{
    for (std::size_t j = 0; j < desc.properties.size(); ++j) {
        const CPropertyDesc &property = desc.properties[j];
        if (!property.writeAccessor.empty())
            out.put("\t\tcase ", CDecimal(j), ": ", property.writeAccessor, "(*reinterpret_cast< ", property.type,
                    "*>(_v)); break;\n\t");
    }
}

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

} // namespace

CMetaCodeGenerator::CMetaCodeGenerator()
    : m_ownerNoticeText(metacode::ownerNoticeText)
    , m_authorText(metacode::authorText)
{
}

void CMetaCodeGenerator::setChunkSink(IChunkSink *sink)
{
    m_sink = sink;
}

void CMetaCodeGenerator::makeFileHeader(const std::string &headerBaseName)
{
    const auto &colon = metacode::fullColon;
    emitChunk(m_fileHeaderText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("/**\n");
        text.put("* ", m_ownerNoticeText, "\n");
        text.put("* \n");
        text.put("* File", colon, headerBaseName, "_xoc.cpp\n");
        text.put("* Content", colon, "XOC auto generated file", metacode::fullComma, "don't change it!\n");
        text.put("* \n");
        text.put("* Version", colon, CDecimal(0), " \n");
        text.put("* Author", colon, m_authorText, " \n");
        text.put("* \n");
        text.put("* Change History", colon, " \n");
        text.put("* \n");
        text.put("**/ \n");
    });
}

void CMetaCodeGenerator::makeIncludeLine(const std::string &headerPath)
{
    // Only backslashes count here: the tail keeps the header's own
    // directory, so "C:\work\inc\foo.h" includes "inc/foo.h".
    std::string tail = headerPath;
    const std::size_t last = headerPath.rfind('\\');
    if (last != std::string::npos) {
        const std::size_t before = last == 0 ? std::string::npos : headerPath.rfind('\\', last - 1);
        if (before != std::string::npos)
            tail = headerPath.substr(before + 1);
        else if (last == 0)
            tail = headerPath.substr(1);
    }
    const std::size_t slash = tail.find('\\');
    if (slash != std::string::npos)
        tail[slash] = '/';

    emitChunk(m_includeText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("#include \"", tail, "\"");
    });
}

void CMetaCodeGenerator::makeNamespaceLines(const std::vector<std::string> &namespaces)
{
    emitChunk(m_namespaceText, m_pieceBuffer, m_sink, [&](auto &text) {
        for (const std::string &name : namespaces)
            text.put("using namespace ", name, ";\n");
    });
}

void CMetaCodeGenerator::makeMetaStrings(const CClassDesc &desc)
{
    m_signatureOffsets.clear();
    m_propertyEntries.clear();
    m_signatureOffsets.reserve(desc.functions.size());
    m_propertyEntries.reserve(desc.properties.size());
    m_stringOffset = StringOffset(desc.className.size()) + 2;

    emitChunk(m_metaStringText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("static const zt_char s_meta_str_", desc.className, "[] = {\n\t");
        text.put("\"", desc.className, "\\0\\0\"\n\t");

        const bool noProperties = desc.properties.empty();
        for (std::size_t i = 0; i < desc.functions.size(); ++i) {
            const CFunctionDesc &function = desc.functions[i];
            m_signatureOffsets.push_back(m_stringOffset);
            const CTypeList types(function);
            m_stringOffset += StringOffset(function.name.size()) + StringOffset(types.size()) + 3;
            const bool lastLine = noProperties && i + 1 == desc.functions.size();
            if (lastLine)
                text.put("\"", function.name, "(", types, ")\\0\"\n");
            else
                text.put("\"", function.name, "(", types, ")\\0\"\n\t");
        }
        for (std::size_t j = 0; j < desc.properties.size(); ++j) {
            const CPropertyDesc &property = desc.properties[j];
            PropertyEntry entry;
            entry.typeOffset = m_stringOffset;
            entry.nameOffset = m_stringOffset + StringOffset(property.type.size()) + 1;
            m_propertyEntries.push_back(entry);
            m_stringOffset += StringOffset(property.type.size()) + StringOffset(property.name.size()) + 2;
            const bool lastLine = j + 1 == desc.properties.size();
            if (lastLine)
                text.put("\"", property.type, "\\0", property.name, "\\0\"\n");
            else
                text.put("\"", property.type, "\\0", property.name, "\\0\"\n\t");
        }

        text.put("};\n");
    });
}

void CMetaCodeGenerator::makeMetaData(const CClassDesc &desc)
{
    const std::uint64_t functionCount = desc.functions.size();
    const std::uint64_t propertyCount = desc.properties.size();

    emitChunk(m_metaDataText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("static const zt_uint32 s_meta_data_", desc.className, "[] = {\n\t");
        text.put("0,\t\t", "//", metacode::versionComment, "\n\t");
        text.put("0,\t\t//", metacode::classNameComment, "\n\t");
        text.put(CDecimal(functionCount), ",\t", "6,\t//", metacode::methodOffsetComment, "\n\t");
        text.put(CDecimal(propertyCount), ",\t", CDecimal(6 + 3 * functionCount), ",\n");
        text.put("\n\t//signals: signature, flags\n\t");

        bool channelSeen = false;
        for (std::size_t i = 0; i < desc.functions.size(); ++i) {
            const CFunctionDesc &function = desc.functions[i];
            if (function.kind == Channel && !channelSeen) {
                text.put("\n\t//channels: signature, flags\n\t");
                channelSeen = true;
            }
            // A hand-built description may have fewer offsets than functions
            // if makeMetaStrings ran for another class; never read past them.
            const CDecimal offset(i < m_signatureOffsets.size() ? m_signatureOffsets[i] : 0);
            const auto flag =
                either(function.kind == Signal, "CMetaClass::signal", "CMetaClass::channel");
            text.put(offset, ",\t0,\t", flag, ",\t//", offset, ":");
            text.put(metacode::signatureCommentHead, desc.className, metacode::signatureCommentTail, "\n\t");
        }

        for (std::size_t j = 0; j < desc.properties.size(); ++j) {
            if (j == 0)
                text.put("\n\t//properties: name, type, flags\n\t");
            const PropertyEntry entry = j < m_propertyEntries.size() ? m_propertyEntries[j] : PropertyEntry();
            text.put(CDecimal(entry.nameOffset), ",\t", CDecimal(entry.typeOffset), ",\t", "CMetaClass::property",
                     ",\n\t");
        }

        text.put("0\t\t//eof\n", "};\n");
    });
}

void CMetaCodeGenerator::makeMetaObject(const CClassDesc &desc)
{
    emitChunk(m_metaObjectText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("const CMetaClass ", desc.className, "::s_MetaObject = {\n\t");
        if (hasBase(desc))
            text.put("&", desc.baseClassName, "::s_MetaObject, s_meta_str_");
        else
            text.put("NULL, s_meta_str_");
        text.put(desc.className, ",\n\t");
        text.put("s_meta_data_", desc.className, "};\n");
    });
}

void CMetaCodeGenerator::makeGetMetaObject(const CClassDesc &desc)
{
    emitChunk(m_getMetaObjectText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("const CMetaClass *", desc.className, "::getMetaObject() const\n");
        text.put("{\n\t");
        text.put("return &s_MetaObject;\n");
        text.put("}\n");
    });
}

void CMetaCodeGenerator::makeGetObjectbyName(const CClassDesc &desc)
{
    emitChunk(m_getObjectbyNameText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("void *", desc.className, "::getObjectbyName(const zt_char *strClassName)\n");
        text.put("{\n\t");
        text.put("if (!strClassName)\n\t\treturn 0;\n\t");
        text.put("if (!strcmp(strClassName, s_meta_str_", desc.className, "))\n\t\t");
        text.put("return static_cast<void*>(const_cast< ", desc.className, "*>(this));\n\t");
        text.put("return ");
        if (hasBase(desc))
            text.put(desc.baseClassName, "::getObjectbyName(strClassName);\n");
        else
            text.put("0;\n");
        text.put("}\n");
    });
}

void CMetaCodeGenerator::makeCallTransmit(const CClassDesc &desc)
{
    const CDecimal functionCount(desc.functions.size());
    const CDecimal propertyCount(desc.properties.size());

    emitChunk(m_callTransmitText, m_pieceBuffer, m_sink, [&](auto &text) {
        text.put("zt_int32 ", desc.className, "::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)\n", "{\n\t");
        if (hasBase(desc))
            text.put("id = ", desc.baseClassName, "::callTransmit(id, pp, _c);\n\t");
        text.put("if (id < 0)\n\t", "\treturn id;\n\t");

        text.put("if (_c == CMetaClass::InvokeMetaMethod)\n\t{\n\t\t", "switch (id)\n\t\t", "{\n\t");
        appendInvokeCases(text, desc);
        text.put("\t}\n\t", "\tid -= ", functionCount, ";\n\t", "}\n\t");

        // Both property blocks are written whenever the class has a property,
        // even with an empty switch: each must subtract this class's property
        // count, or a derived class would see ids shifted by it and call an
        // accessor on storage of another type.
        if (!desc.properties.empty()) {
            text.put("else if (_c == CMetaClass::ReadProperty)\n\t{\n\t", "\tvoid *_v = pp[0];\n\t",
                     "\tswitch (id)\n\t\t{\n\t");
            appendReadCases(text, desc);
            text.put("\t}\n\t\t", "id -= ", propertyCount, ";\n\t", "}\n\t");

            text.put("else if (_c == CMetaClass::WriteProperty)\n\t{\n\t\t", "void *_v = pp[0];\n\t",
                     "\tswitch (id)\n\t\t{\n\t");
            appendWriteCases(text, desc);
            text.put("\t}\n\t\t", "id -= ", propertyCount, ";\n\t", "}\n\t");
        }

        text.put("return id;\n}\n");
    });
}

void CMetaCodeGenerator::makeSignals(const CClassDesc &desc)
{
    emitChunk(m_signalText, m_pieceBuffer, m_sink, [&](auto &text) {
        for (std::size_t i = 0; i < desc.functions.size(); ++i) {
            const CFunctionDesc &function = desc.functions[i];
            if (function.kind != Signal)
                continue;
            const CDecimal index(i);
            text.put("//SIGNAL ", index, "\n");
            text.put("void ", desc.className, "::", function.name, "(");
            const std::size_t n = function.params.size();
            if (n == 0) {
                text.put(")", "\n{\n\t", "CMetaClass::activate(this, &s_MetaObject, ", index, ", NULL);\n}");
            } else {
                for (std::size_t k = 1; k <= n; ++k) {
                    const CParamDesc &param = function.params[k - 1];
                    text.put(param.type, either(param.isReference, " &_t", " _t"), CDecimal(k), either(k < n, ",", ")"));
                }
                text.put("\n", "{\n\tvoid *a[] = { 0, ");
                for (std::size_t k = 1; k <= n; ++k)
                    text.put("const_cast<void*>(reinterpret_cast<const void*>(&_t", CDecimal(k), "))",
                             either(k < n, ",", " };"));
                text.put("\n\t", "CMetaClass::activate(this, &s_MetaObject, ", index, ", a);\n}");
            }
            text.put("\n\n");
        }
    });
}

} // namespace xoc
