#include "xoc/classparser.h"

#include "xoc/tokenmatch.h"

#include <string>

namespace xoc {

namespace {

// Tokens [from, to) joined with one blank.
std::string joinTokens(const TokenList &tokens, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t k = from; k < to; ++k) {
        if (k != from)
            text += ' ';
        text += tokens[k];
    }
    return text;
}

void setAccessor(const std::string &keyword, const std::string &accessor, CPropertyDesc &property)
{
    if (isToken(keyword, "READ"))
        property.readAccessor = accessor;
    else if (isToken(keyword, "WRITE"))
        property.writeAccessor = accessor;
}

// The class and its first base, from the first `class` of the block that
// opens one; a missing token gives an empty name.
void nameClass(const TokenList &t, CClassDesc &desc)
{
    auto tokenOrEmpty = [&](std::size_t k) { return k < t.size() ? t[k] : std::string(); };
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (!opensClassBlock(t, k))
            continue;
        desc.className = tokenOrEmpty(k + 1);
        if (tokenAt(t, k + 2, ":")) {
            const std::size_t afterColon = k + 3;
            const bool access = afterColon < t.size() && isAccessKeyword(t[afterColon]);
            desc.baseClassName = tokenOrEmpty(access ? afterColon + 1 : afterColon);
        } else {
            desc.baseClassName = kNoBaseClass;
        }
        return;
    }
}

} // namespace

void CClassParser::parseClasses(const std::vector<CClassBlock> &blocks)
{
    m_classes.reserve(m_classes.size() + blocks.size());
    for (const CClassBlock &block : blocks) {
        CClassDesc desc;
        nameClass(block.tokens, desc);
        for (const TokenList &decl : block.signalDecls) {
            CFunctionDesc function;
            parseFunction(decl, function);
            function.kind = Signal;
            desc.functions.push_back(std::move(function));
        }
        for (const TokenList &decl : block.channelDecls) {
            CFunctionDesc function;
            parseFunction(decl, function);
            function.kind = Channel;
            desc.functions.push_back(std::move(function));
        }
        for (const TokenList &decl : block.propertyDecls) {
            CPropertyDesc property;
            parseProperty(decl, property);
            desc.properties.push_back(std::move(property));
        }
        m_classes.push_back(std::move(desc));
    }
}

void CClassParser::parseFunction(const TokenList &decl, CFunctionDesc &function)
{
    const std::size_t n = decl.size();
    const std::size_t open = findToken(decl, 0, "(");
    if (open == n)
        return;

    if (open > 0) {
        function.name = decl[open - 1];
        function.returnType = joinTokens(decl, 0, open - 1);
    }

    // The walk runs to the end of the declaration, past the first ")".
    std::size_t start = open + 1;
    for (std::size_t k = open; k < n; ++k) {
        const std::string &t = decl[k];
        if (isToken(t, "(")) {
            start = k + 1;
            continue;
        }
        const bool templateComma = isToken(t, ",") && k >= 2 && isToken(decl[k - 2], "<");
        if (!(isToken(t, ")") || (isToken(t, ",") && !templateComma)))
            continue;
        // A parameter needs at least a type token and a name token.
        if (k >= start + 2) {
            const std::string &last = decl[k - 1];
            CParamDesc param;
            std::string stars;
            for (char c : last) {
                if (c == '*')
                    stars += '*';
                else if (c == '&')
                    param.isReference = true;
                else
                    break;
            }
            param.type = joinTokens(decl, start, k - 1) + stars;
            param.name = last;
            function.params.push_back(std::move(param));
        }
        start = k + 1;
    }
}

void CClassParser::parseProperty(const TokenList &decl, CPropertyDesc &property)
{
    const std::size_t n = decl.size();
    const std::size_t open = findToken(decl, 0, "(");
    if (open == n)
        return;
    // Positions count from the "(".
    auto exists = [&](std::size_t pos) { return open + pos < n; };
    auto tokenAt = [&](std::size_t pos) -> const std::string & { return decl[open + pos]; };

    if (exists(1))
        property.type = tokenAt(1);
    if (exists(2))
        property.name = tokenAt(2);
    if (exists(4))
        setAccessor(tokenAt(3), tokenAt(4), property);
    if (exists(5) && !isToken(tokenAt(5), ")") && exists(6))
        setAccessor(tokenAt(5), tokenAt(6), property);
}

bool CClassParser::isMetaClass(const TokenList &blockTokens)
{
    const std::size_t n = blockTokens.size();
    bool marked = false;
    bool derived = false;
    bool root = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string &t = blockTokens[k];
        if (isToken(t, "ZT_OBJECT")) {
            marked = true;
        } else if (isToken(t, "class")) {
            derived = derived || tokenAt(blockTokens, k + 2, ":");
            root = root || tokenAt(blockTokens, k + 1, "CObject");
        }
    }
    return marked && (derived || root);
}

} // namespace xoc
