#include "xoc/classparser.h"

#include "xoc/tokenmatch.h"

#include <cstring>
#include <string>
#include <string_view>

namespace xoc {

namespace {

// Tokens [from, to) joined with one blank, appended to `text`.
template <class Tokens>
void appendJoined(std::string &text, const Tokens &tokens, std::size_t from, std::size_t to)
{
    if (from >= to)
        return;
    if (to - from == 1) {
        // Most types and return types are one token.
        text.append(std::string_view(tokens[from]));
        return;
    }
    std::size_t size = text.size() + (to - from - 1);
    for (std::size_t k = from; k < to; ++k)
        size += std::string_view(tokens[k]).size();
    text.reserve(size);
    for (std::size_t k = from; k < to; ++k) {
        if (k != from)
            text += ' ';
        text.append(std::string_view(tokens[k]));
    }
}

// Replaces `text` with `token`, in the room `text` already has: the
// descriptions are filled again for every class.
void setText(std::string &text, std::string_view token)
{
    text.clear();
    text.append(token);
}

void setAccessor(std::string_view keyword, std::string_view accessor, CPropertyDesc &property)
{
    if (isToken(keyword, "READ"))
        setText(property.readAccessor, accessor);
    else if (isToken(keyword, "WRITE"))
        setText(property.writeAccessor, accessor);
}

// The class and its first base, from the first `class` of the block that
// opens one; a missing token gives an empty name.
void nameClass(const CTokenRange &t, CClassDesc &desc)
{
    desc.className.clear();
    desc.baseClassName.clear();
    auto tokenOrEmpty = [&](std::size_t k) { return k < t.size() ? std::string_view(t[k]) : std::string_view(); };
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (!opensClassBlock(t, k))
            continue;
        setText(desc.className, tokenOrEmpty(k + 1));
        if (tokenAt(t, k + 2, ":")) {
            const std::size_t afterColon = k + 3;
            const bool access = afterColon < t.size() && isAccessKeyword(t[afterColon]);
            setText(desc.baseClassName, tokenOrEmpty(access ? afterColon + 1 : afterColon));
        } else {
            desc.baseClassName = kNoBaseClass;
        }
        return;
    }
}

// Walks a declaration's parameters from its first "(", at `open`, to its
// end (past the first ")"), handing each to `param` as the position of its
// first token and of its last, the name.
template <class Tokens, class Param>
void walkParameters(const Tokens &decl, std::size_t open, Param param)
{
    const std::size_t n = decl.size();
    std::size_t start = open + 1;
    for (std::size_t k = open; k < n; ++k) {
        const std::string_view t = decl[k];
        if (t.size() != 1)
            continue;
        if (isToken(t, "(")) {
            start = k + 1;
            continue;
        }
        const bool templateComma = isToken(t, ",") && k >= 2 && isToken(decl[k - 2], "<");
        if (!(isToken(t, ")") || (isToken(t, ",") && !templateComma)))
            continue;
        // A parameter needs at least a type token and a name token.
        if (k >= start + 2)
            param(start, k - 1);
        start = k + 1;
    }
}

template <class Tokens>
void parseFunctionTokens(const Tokens &decl, CFunctionDesc &function)
{
    // Filled in place, so that a description used again keeps the room
    // its texts and lists had.
    function.name.clear();
    function.returnType.clear();
    const std::size_t n = decl.size();
    const std::size_t open = findToken(decl, 0, "(");
    if (open == n) {
        function.params.clear();
        return;
    }

    if (open > 0) {
        setText(function.name, std::string_view(decl[open - 1]));
        appendJoined(function.returnType, decl, 0, open - 1);
    }

    // One walk: the parameters of the description before are filled again
    // where there are as many, and the rest dropped after.
    std::size_t next = 0;
    walkParameters(decl, open, [&](std::size_t first, std::size_t nameAt) {
        const std::string_view last = decl[nameAt];
        if (next == function.params.size())
            function.params.emplace_back();
        CParamDesc &param = function.params[next++];
        param.isReference = false;
        std::size_t stars = 0;
        for (char c : last) {
            if (c == '*')
                ++stars;
            else if (c == '&')
                param.isReference = true;
            else
                break;
        }
        param.type.clear();
        appendJoined(param.type, decl, first, nameAt);
        if (stars != 0)
            param.type.append(stars, '*');
        setText(param.name, last);
    });
    function.params.resize(next);
}

template <class Tokens>
void parsePropertyTokens(const Tokens &decl, CPropertyDesc &property)
{
    property.name.clear();
    property.type.clear();
    property.readAccessor.clear();
    property.writeAccessor.clear();
    const std::size_t n = decl.size();
    const std::size_t open = findToken(decl, 0, "(");
    if (open == n)
        return;
    // Positions count from the "(".
    auto exists = [&](std::size_t pos) { return open + pos < n; };
    auto at = [&](std::size_t pos) { return std::string_view(decl[open + pos]); };

    if (exists(1))
        setText(property.type, at(1));
    if (exists(2))
        setText(property.name, at(2));
    if (exists(4))
        setAccessor(at(3), at(4), property);
    if (exists(5) && !isToken(at(5), ")") && exists(6))
        setAccessor(at(5), at(6), property);
}

template <class Tokens>
bool isMetaClassTokens(const Tokens &blockTokens)
{
    const std::size_t n = blockTokens.size();
    bool marked = false;
    bool derived = false;
    bool root = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string_view t = blockTokens[k];
        if (isToken(t, "ZT_OBJECT")) {
            marked = true;
        } else if (isToken(t, "class")) {
            derived = derived || tokenAt(blockTokens, k + 2, ":");
            root = root || tokenAt(blockTokens, k + 1, "CObject");
        }
    }
    return marked && (derived || root);
}

} // namespace

void CClassParser::parseClasses(const std::vector<CClassBlock> &blocks)
{
    m_classes.reserve(m_classes.size() + blocks.size());
    for (const CClassBlock &block : blocks) {
        m_classes.emplace_back();
        parseClass(block, m_classes.back());
    }
}

void CClassParser::parseClass(const CClassBlock &block, CClassDesc &desc)
{
    nameClass(block.tokens, desc);
    desc.functions.resize(block.signalDecls.size() + block.channelDecls.size());
    std::size_t i = 0;
    for (const CTokenRange &decl : block.signalDecls) {
        CFunctionDesc &function = desc.functions[i++];
        parseFunction(decl, function);
        function.kind = Signal;
    }
    for (const CTokenRange &decl : block.channelDecls) {
        CFunctionDesc &function = desc.functions[i++];
        parseFunction(decl, function);
        function.kind = Channel;
    }
    desc.properties.resize(block.propertyDecls.size());
    for (std::size_t j = 0; j < block.propertyDecls.size(); ++j)
        parseProperty(block.propertyDecls[j], desc.properties[j]);
}

void CClassParser::parseFunction(const TokenList &decl, CFunctionDesc &function)
{
    parseFunctionTokens(decl, function);
}

void CClassParser::parseFunction(const CTokenRange &decl, CFunctionDesc &function)
{
    parseFunctionTokens(decl, function);
}

void CClassParser::parseProperty(const TokenList &decl, CPropertyDesc &property)
{
    parsePropertyTokens(decl, property);
}

void CClassParser::parseProperty(const CTokenRange &decl, CPropertyDesc &property)
{
    parsePropertyTokens(decl, property);
}

bool CClassParser::isMetaClass(const TokenList &blockTokens)
{
    return isMetaClassTokens(blockTokens);
}

bool CClassParser::isMetaClass(const CTokenRange &blockTokens)
{
    const TokenKind *kinds = blockTokens.kinds();
    if (kinds == nullptr)
        return isMetaClassTokens(blockTokens);
    // The same tests on the kinds the scanner gave the block's tokens; each
    // only asks whether some token passes it, so the search stops at the
    // first, found by a library search of the kinds.
    const std::size_t n = blockTokens.size();
    if (n == 0 || std::memchr(kinds, ZtObjectToken, n) == nullptr)
        return false;
    for (std::size_t k = 0; k < n; ++k) {
        const void *found = std::memchr(kinds + k, ClassToken, n - k);
        if (found == nullptr)
            return false;
        k = static_cast<std::size_t>(static_cast<const TokenKind *>(found) - kinds);
        const bool derived = k + 2 < n && kinds[k + 2] == ColonToken;
        const bool root = k + 1 < n && kinds[k + 1] == CObjectToken;
        if (derived || root)
            return true;
    }
    return false;
}

} // namespace xoc
