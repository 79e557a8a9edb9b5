#include "platform/basalt/signaturetext.h"

ZT_BEGIN_NAMESPACE

namespace {

bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool opensNesting(char c)
{
    return c == '<' || c == '(' || c == '[';
}

bool closesNesting(char c)
{
    return c == '>' || c == ')' || c == ']';
}

// Where the parameter list of text[0, length) opens and closes: the first
// '(' and a ')' that ends the text. False when there is no such list.
bool findParameterList(const zt_char *text, std::size_t length, std::size_t *open, std::size_t *close)
{
    std::size_t first = 0;
    while (first < length && text[first] != '(')
        ++first;
    if (first == length || length == 0 || text[length - 1] != ')')
        return false;
    *open = first;
    *close = length - 1;
    return true;
}

} // namespace

std::size_t normalizeSignatureInto(const zt_char *text, std::size_t length, zt_char *out)
{
    // One blank survives only where it separates two words ("unsigned
    // int"); a blank is written only for skipped white space, so out never
    // overtakes text.
    std::size_t size = 0;
    bool pendingBlank = false;
    for (std::size_t i = 0; i < length; ++i) {
        const zt_char c = text[i];
        if (isSpace(c)) {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && size > 0 && isWordChar(out[size - 1]) && isWordChar(c))
            out[size++] = ' ';
        pendingBlank = false;
        out[size++] = c;
    }

    std::size_t open = 0;
    std::size_t close = 0;
    if (!findParameterList(out, size, &open, &close))
        return size;
    // Each parameter loses one final '&': the dispatcher reads "T" and "T&"
    // arguments alike.
    std::size_t write = open + 1;
    std::size_t parameterStart = write;
    int depth = 0;
    for (std::size_t read = open + 1; read < close; ++read) {
        const zt_char c = out[read];
        if (opensNesting(c))
            ++depth;
        else if (closesNesting(c) && depth > 0)
            --depth;
        if (c == ',' && depth == 0) {
            if (write > parameterStart && out[write - 1] == '&')
                --write;
            out[write++] = ',';
            parameterStart = write;
        } else {
            out[write++] = c;
        }
    }
    if (write > parameterStart && out[write - 1] == '&')
        --write;
    out[write++] = ')';
    return write;
}

bool splitSignatureParameters(std::string_view signature, std::vector<std::string_view> *params)
{
    std::size_t open = 0;
    std::size_t close = 0;
    if (!findParameterList(signature.data(), signature.size(), &open, &close))
        return false;
    params->clear();
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t i = open + 1; i < close; ++i) {
        const char c = signature[i];
        if (opensNesting(c))
            ++depth;
        else if (closesNesting(c) && depth > 0)
            --depth;
        if (c == ',' && depth == 0) {
            params->push_back(signature.substr(start, i - start));
            start = i + 1;
        }
    }
    // "f()" has no parameter, "f(a,)" an empty second one.
    if (close > start || !params->empty())
        params->push_back(signature.substr(start, close - start));
    return true;
}

ZT_END_NAMESPACE
