#ifndef HMILSP_MESSAGEFRAMING_H
#define HMILSP_MESSAGEFRAMING_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace ZT {

// Cuts a byte stream into the protocol's messages: headers ending in an
// empty line, of which Content-Length is the one read, then that many
// bytes of body.
class CMessageReader
{
public:
    enum Result { Message, End, Broken };

    // Bodies past this are refused rather than held: no editor sends one.
    static const std::size_t MaxBodySize = 64 * 1024 * 1024;

    explicit CMessageReader(std::FILE *input) : m_input(input) {}

    // The next body into body. End at the end of the stream between two
    // messages; Broken for headers without a usable length, a body past
    // MaxBodySize or a stream that ends inside a message.
    Result next(std::string &body);

private:
    std::FILE *m_input;
};

// The body framed for sending.
std::string frameMessage(const std::string &body);

} // namespace ZT

#endif
