#ifndef HMILSP_DESCRIPTIONSCAN_H
#define HMILSP_DESCRIPTIONSCAN_H

#include <cstddef>
#include <string>
#include <vector>

namespace ZT {

// What an entry of a description is, in either syntax.
enum class EntryKind {
    Other,
    Root,        // XML: the root element
    ImagePacket, // configuration entries
    FlashPacket,
    Flash,
    File,
    Widget,
    ChildBlock, // a widget entry inside another: its properties go to a child widget
    Property,
    Content, // container entries
    Button,
    Page,
    Deco,
    Map,
    Connection,
    ConnectionPart // one of a connection's four elements
};

// One field of an entry: an XML attribute, or a quoted field of compact
// text, under the role the loader reads it as ("name", "class", "parent",
// "active", "type", "button", "panel", "widget").
struct CEntryField {
    std::string role;
    std::string value;
    std::size_t nameBegin = 0; // XML: the attribute's name; compact: the opening quote
    std::size_t nameEnd = 0;
    std::size_t begin = 0; // the value, inside its quotes
    std::size_t end = 0;
    bool closed = false; // the closing quote is there
};

struct CScanEntry {
    EntryKind kind = EntryKind::Other;
    std::string tag;
    std::size_t begin = 0;    // its '<'
    std::size_t tagBegin = 0; // the tag's name
    std::size_t tagEnd = 0;
    std::size_t headEnd = 0; // after its '>' (or where the tag stopped)
    std::size_t end = 0;     // after what closes it; the text's end when nothing does
    bool headClosed = false;
    std::vector<CEntryField> fields;
    bool hasText = false; // element text: a property's value, a connection part's text
    std::string text;
    std::size_t textBegin = 0;
    std::size_t textEnd = 0;
    int parent = -1;    // the entry it stands in
    int position = -1;  // a connection part's or child block's place among its like
    int childCount = 0; // connection parts or child blocks in it so far
    const CEntryField *field(const char *role) const;
    std::string value(const char *role) const;
};

// The entries of one description file, found by a tolerant walk: a text
// half typed, unclosed or not well formed still gives what can be read of
// it. Not the loader's reading (the checker tells what the loader does);
// what an editor needs to tell where the cursor stands.
class CDescriptionScan
{
public:
    static CDescriptionScan scan(const std::string &text, bool compact);

    const std::vector<CScanEntry> &entries() const { return m_entries; }
    bool compact() const { return m_compact; }
    // The innermost entry whose span holds offset, -1 when none does.
    int entryAt(std::size_t offset) const;
    // The nearest widget entry (not a child block) at or around entry.
    int widgetOf(int entry) const;

private:
    void scanXml(const std::string &text);
    void scanCompact(const std::string &text);

    bool m_compact = false;
    std::vector<CScanEntry> m_entries;
};

} // namespace ZT

#endif
