/*
 * Turns findings into lines of output, as plain text or as JSON, and quotes text from elsewhere so
 * that it cannot break such a line. The forms without a severity hand the finding's own severity
 * to the forms that build the line. The JSON form sends each string value through jsonString,
 * which asks utf8Length how far a sequence reaches. printable stands apart: it serves text that
 * goes into a message.
 */
#include "tools/hmicheck/findingwriter.h"

#include <algorithm>
#include <cstdio>

ZT_BEGIN_NAMESPACE

namespace {

// The length of the UTF-8 sequence at i, 0 when it is none.
std::size_t utf8Length(const std::string &text, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned int lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    // The mask drops the length bits of the lead: for C3 A9 it leaves 3, and the loop makes 3 << 6
    // | 0x29 = 0xE9.
    unsigned int code = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses an encoding longer than its value needs (E0 80 80 is 0, below 0x800), the
    // surrogates, and values above 0x10FFFF, which a lead of F4 can still reach.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

const std::size_t kQuotedBytes = 60;

} // namespace

std::string printable(const std::string &text)
{
    std::string out;
    // The limit counts bytes of the input: 60 control bytes come out as 240 characters, and the
    // dots follow only from a 61st byte on.
    const std::size_t shown = std::min(text.size(), kQuotedBytes);
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += static_cast<char>(byte);
        }
    }
    if (text.size() > shown)
        out += "...";
    return out;
}

std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
            ++i;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
        } else if (const std::size_t length = utf8Length(text, i)) {
            out.append(text, i, length);
            i += length;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    return out + "\"";
}

std::string findingText(const CFinding &finding)
{
    return findingText(finding, finding.severity());
}

std::string findingJson(const CFinding &finding)
{
    return findingJson(finding, finding.severity());
}

std::string findingText(const CFinding &finding, FindingSeverity severity)
{
    return finding.file + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": " +
           severityName(severity) + ": " + finding.message + "\n";
}

std::string findingJson(const CFinding &finding, FindingSeverity severity)
{
    return "{\"file\":" + jsonString(finding.file) + ",\"line\":" + std::to_string(finding.line) +
           ",\"column\":" + std::to_string(finding.column) + ",\"severity\":" + jsonString(severityName(severity)) +
           ",\"check\":" + jsonString(checkInfo(finding.check).name) + ",\"message\":" + jsonString(finding.message) +
           "}\n";
}

ZT_END_NAMESPACE
