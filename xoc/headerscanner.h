#ifndef XOC_HEADERSCANNER_H
#define XOC_HEADERSCANNER_H

#include "xoc/classdesc.h"
#include "xoc/headerfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xoc {

// Lexical stage: tokens, namespaces and class blocks of one header, all
// decided by single tokens and their neighbours at fixed distances. The
// header's bytes are held once; tokens view them, and blocks and their
// declarations view the token list, so nothing is copied per block.
class CHeaderScanner {
public:
    CHeaderScanner() = default;
    // Tokens point into the held bytes: a scanner moves, but is not copied.
    CHeaderScanner(const CHeaderScanner &) = delete;
    CHeaderScanner &operator=(const CHeaderScanner &) = delete;
    CHeaderScanner(CHeaderScanner &&) = default;
    CHeaderScanner &operator=(CHeaderScanner &&) = default;

    // Empties the token list, and the blocks that viewed it, and tokenizes
    // the file. False when the file cannot be opened or not read whole (an
    // I/O error, or no memory left to hold it).
    bool loadFile(const std::string &path);
    // Drops decoration macros, comments and line feeds from the token list,
    // and the blocks cut from it before, which viewed it as it was.
    void stripComments();
    // Appends the opened namespaces and one block per class declaration,
    // unless the blocks together would exceed blockTokenBudget() or
    // blockByteBudget(): then it makes none and blocksRefused() turns true.
    void splitClasses();
    // loadFile, stripComments and splitClasses: a header read as xocwin and
    // xocaccess read it. False when loadFile is.
    bool scanFile(const std::string &path);

    static std::vector<TokenList> collectSignals(const TokenList &blockTokens);
    static std::vector<TokenList> collectChannels(const TokenList &blockTokens);
    static std::vector<TokenList> collectProperties(const TokenList &blockTokens);

    CTokenRange tokens() const { return CTokenRange(m_tokens.data(), m_tokens.size()); }
    const std::vector<std::string> &namespaces() const { return m_namespaces; }
    const std::vector<CClassBlock> &blocks() const { return m_blocks; }
    bool blocksRefused() const { return m_blocksRefused; }

    // A block holds the tokens of every class nested in it, and one whose
    // body never closes runs to the end of the list, so a small header can
    // ask for quadratically many tokens in its blocks, and the parser for
    // as many in its descriptions. The budget counts every token the blocks
    // hold: their own and those of their signal, channel and property
    // declarations, once in tokens and once in bytes, as a short header of
    // a few huge tokens is as costly as a long one of many. Real headers
    // nest classes a level or two, and each `class` parameter of a template
    // makes one more block over the class body: four tokens per token cover
    // them; a header's text is mostly outside the declarations, and a flat
    // one is held about once, so two bytes per byte do. The allowances leave
    // room for blocks that run far past their class, as one opened by a
    // `class` in a parameter list does, and are still small enough that a
    // hostile header within budget costs well under a second, and a few
    // hundred megabytes, or little more than the header itself when its
    // tokens are huge.
    static constexpr std::uint64_t kBlockTokensPerToken = 4;
    static constexpr std::uint64_t kBlockTokenAllowance = std::uint64_t(4) << 20;
    static constexpr std::uint64_t kBlockBytesPerByte = 2;
    static constexpr std::uint64_t kBlockByteAllowance = std::uint64_t(16) << 20;
    static std::uint64_t blockTokenBudget(std::size_t cleanedTokens)
    {
        return kBlockTokensPerToken * cleanedTokens + kBlockTokenAllowance;
    }
    static std::uint64_t blockByteBudget(std::uint64_t cleanedBytes)
    {
        return kBlockBytesPerByte * cleanedBytes + kBlockByteAllowance;
    }

private:
    HeaderBytes m_text;
    std::size_t m_textSize = 0;
    LargeArray<CToken> m_tokens;
    LargeArray<TokenKind> m_kinds; // of each token, sorted by splitClasses
    // The declarations of all blocks, each block's lists one run of a
    // chunk: a chunk is never grown past its first capacity, so the runs
    // stay where they are, and the lists of thousands of blocks take a few
    // large blocks of memory instead of three small ones per block.
    std::vector<LargeArray<CTokenRange>> m_declChunks;
    CRangeList keepDecls(const std::vector<CTokenRange> &decls);
    // The tokens of the rare declarations that a repeated section label
    // splits, which no range of m_tokens holds; each list stays in place.
    std::vector<std::vector<CToken>> m_splitDecls;
    std::vector<std::string> m_namespaces;
    std::vector<CClassBlock> m_blocks;
    bool m_blocksRefused = false;
};

} // namespace xoc

#endif
