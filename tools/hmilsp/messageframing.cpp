/*
 * Splits an incoming byte stream into length-prefixed messages and puts the same framing on
 * outgoing ones. CMessageReader::next takes header lines through readLine up to an empty one, then
 * exactly the announced number of bytes, which leaves the stream at the next message's first
 * header. After Broken that position is lost, so reading cannot go on.
 */
#include "tools/hmilsp/messageframing.h"

#include <cctype>
#include <cstdlib>

namespace ZT {

namespace {

// A header line without its line end; false at the end of the stream.
// Lines are bounded: a header never needs more.
bool readLine(std::FILE *input, std::string &line, bool *any)
{
    line.clear();
    const std::size_t maxLine = 4096;
    for (;;) {
        const int c = std::fgetc(input);
        if (c == EOF)
            return false;
        *any = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        // Bytes past the limit are still consumed, so an overlong line ends at its own line feed.
        if (line.size() < maxLine)
            line.push_back(static_cast<char>(c));
    }
}

// The prefix has to be lower case: only the text is folded.
bool startsWithNoCase(const std::string &text, const char *prefix)
{
    for (std::size_t i = 0; prefix[i] != '\0'; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

CMessageReader::Result CMessageReader::next(std::string &body)
{
    long long length = -1;
    // Kept across header lines, so the stream's end counts as End only before a message's first
    // byte.
    bool any = false;
    std::string line;
    for (;;) {
        if (!readLine(m_input, line, &any))
            return any ? Broken : End;
        if (line.empty())
            break;
        if (startsWithNoCase(line, "content-length:")) {
            // 15 is the length of "content-length:".
            const char *digits = line.c_str() + 15;
            while (*digits == ' ' || *digits == '\t')
                ++digits;
            char *stop = NULL;
            // An overflowing number becomes the largest long long, which the size check below
            // refuses before anything is allocated.
            length = std::strtoll(digits, &stop, 10);
            if (stop == digits || length < 0)
                length = -1;
        }
    }
    if (length < 0 || static_cast<unsigned long long>(length) > MaxBodySize)
        return Broken;
    body.resize(static_cast<std::size_t>(length));
    std::size_t got = 0;
    while (got < body.size()) {
        const std::size_t n = std::fread(&body[got], 1, body.size() - got, m_input);
        if (n == 0)
            return Broken;
        got += n;
    }
    return Message;
}

std::string frameMessage(const std::string &body)
{
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

} // namespace ZT
