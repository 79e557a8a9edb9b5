/*
 * Keeps the byte offset at which each line starts beside the text, and converts between offsets
 * and positions by finding the line first and then walking its characters. Each change of the text
 * rebuilds the whole line table, so it never lags behind m_text. Both directions step through a
 * line with the same sequence reader, so their UTF-16 counts agree.
 */
#include "tools/hmilsp/textdocument.h"

#include <algorithm>

namespace ZT {

namespace {

// Bytes of the UTF-8 sequence at text[at] (1 for a byte that begins none),
// and the UTF-16 units its character takes.
std::size_t sequenceAt(const std::string &text, std::size_t at, std::size_t end, std::size_t *units)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length > 1) {
        // A sequence cut off by end counts as a single byte, which also keeps the reads below in
        // front of end.
        if (at + length > end) {
            length = 1;
        } else {
            for (std::size_t i = 1; i < length; ++i)
                if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
                    length = 1;
                    break;
                }
        }
    }
    *units = length == 4 ? 2 : 1;
    return length;
}

} // namespace

void CTextDocument::setText(std::string text)
{
    m_text = std::move(text);
    index();
}

void CTextDocument::replace(std::size_t begin, std::size_t end, const std::string &text)
{
    // begin is clamped first and end then raised to it, so a reversed range becomes an insertion:
    // in 10 bytes, 12 to 3 turns into 10 to 10, an append.
    begin = std::min(begin, m_text.size());
    end = std::min(std::max(begin, end), m_text.size());
    m_text.replace(begin, end - begin, text);
    index();
}

void CTextDocument::index()
{
    m_lineStarts.assign(1, 0);
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == '\n') {
            m_lineStarts.push_back(i + 1);
        } else if (m_text[i] == '\r') {
            if (i + 1 < m_text.size() && m_text[i + 1] == '\n')
                ++i;
            m_lineStarts.push_back(i + 1);
        }
    }
}

std::size_t CTextDocument::lineEnd(std::size_t line) const
{
    if (line + 1 >= m_lineStarts.size())
        return m_text.size();
    std::size_t end = m_lineStarts[line + 1];
    if (end > 0 && m_text[end - 1] == '\n')
        --end;
    // For the text "\n" end is 0 by now: the comparison with the line's start keeps end - 1 from
    // wrapping around.
    if (end > m_lineStarts[line] && m_text[end - 1] == '\r')
        --end;
    return end;
}

std::size_t CTextDocument::offsetAt(const CTextPosition &position, PositionEncoding encoding) const
{
    if (position.line >= m_lineStarts.size())
        return m_text.size();
    const std::size_t start = m_lineStarts[position.line];
    const std::size_t end = lineEnd(position.line);
    if (encoding == PositionEncoding::Utf8)
        return std::min(start + position.character, end);
    std::size_t at = start;
    std::size_t counted = 0;
    // A position between the two units of a 4-byte character moves behind it: character 1 at its
    // start gives an offset 4 bytes on.
    while (at < end && counted < position.character) {
        std::size_t units = 1;
        at += sequenceAt(m_text, at, end, &units);
        counted += units;
    }
    return at;
}

CTextPosition CTextDocument::positionAt(std::size_t offset, PositionEncoding encoding) const
{
    offset = std::min(offset, m_text.size());
    const std::size_t line =
        static_cast<std::size_t>(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) -
                                 m_lineStarts.begin()) -
        1;
    CTextPosition position;
    position.line = line;
    const std::size_t start = m_lineStarts[line];
    // An offset within the line break counts as the line's end.
    const std::size_t end = std::min(offset, lineEnd(line));
    if (encoding == PositionEncoding::Utf8) {
        position.character = end - start;
        return position;
    }
    std::size_t at = start;
    while (at < end) {
        std::size_t units = 1;
        // Reads up to the line's end, not to end: otherwise an offset inside a sequence would make
        // it look cut off and count its bytes singly.
        const std::size_t length = sequenceAt(m_text, at, lineEnd(line), &units);
        // An offset inside a sequence counts the whole character.
        at += length;
        position.character += units;
    }
    return position;
}

} // namespace ZT
