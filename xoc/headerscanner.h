#ifndef XOC_HEADERSCANNER_H
#define XOC_HEADERSCANNER_H

#include "classdesc.h"

#include <string>
#include <vector>

namespace xoc {

// Lexical stage: tokens, namespaces and class blocks of one header, all
// decided by single tokens and their neighbours at fixed distances.
class CHeaderScanner {
public:
    // Empties the token list and tokenizes the file. False when the file
    // cannot be opened or reading it fails.
    bool loadFile(const std::string &path);
    // Drops decoration macros, comments and line feeds from the token list.
    void stripComments();
    // Appends the opened namespaces and one block per class declaration.
    void splitClasses();

    static std::vector<TokenList> collectSignals(const TokenList &blockTokens);
    static std::vector<TokenList> collectChannels(const TokenList &blockTokens);
    static std::vector<TokenList> collectProperties(const TokenList &blockTokens);

    const TokenList &tokens() const { return m_tokens; }
    const std::vector<std::string> &namespaces() const { return m_namespaces; }
    const std::vector<CClassBlock> &blocks() const { return m_blocks; }

    // Pieces in which the header is read; a token may span pieces.
    static constexpr std::size_t kReadPieceSize = 1023;

private:
    TokenList m_tokens;
    std::vector<std::string> m_namespaces;
    std::vector<CClassBlock> m_blocks;
};

} // namespace xoc

#endif
