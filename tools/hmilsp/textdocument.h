#ifndef HMILSP_TEXTDOCUMENT_H
#define HMILSP_TEXTDOCUMENT_H

#include <cstddef>
#include <string>
#include <vector>

namespace ZT {

// How a client counts characters in a position: UTF-16 code units unless
// both sides agree on UTF-8 bytes.
enum class PositionEncoding { Utf16, Utf8 };

struct CTextPosition {
    std::size_t line = 0;
    std::size_t character = 0;
};

// An editor's text of one file, with its lines indexed so that positions
// and byte offsets convert both ways. Bytes that are no UTF-8 count as one
// code unit each, as U+FFFD.
class CTextDocument
{
public:
    CTextDocument() { index(); }
    explicit CTextDocument(std::string text) : m_text(std::move(text)) { index(); }

    const std::string &text() const { return m_text; }
    void setText(std::string text);
    // Replaces the bytes from begin to end (clamped to the text).
    void replace(std::size_t begin, std::size_t end, const std::string &text);

    // The byte offset of a position; a character past its line's end is
    // the line's end, a line past the last is the text's end.
    std::size_t offsetAt(const CTextPosition &position, PositionEncoding encoding) const;
    CTextPosition positionAt(std::size_t offset, PositionEncoding encoding) const;
    std::size_t lineCount() const { return m_lineStarts.size(); }

private:
    void index();
    // The offset where the line's text ends, before its line break.
    std::size_t lineEnd(std::size_t line) const;

    std::string m_text;
    std::vector<std::size_t> m_lineStarts;
};

} // namespace ZT

#endif
