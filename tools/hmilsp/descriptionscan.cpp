#include "tools/hmilsp/descriptionscan.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>

namespace ZT {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsAt(const std::string &text, std::size_t at, const char *literal)
{
    return text.compare(at, std::strlen(literal), literal) == 0;
}

bool isNameByte(char c)
{
    return !isBlank(c) && c != '=' && c != '/' && c != '>' && c != '<' && c != '"' && c != '\'';
}

// XML kinds by the element's name and the entry it stands in.
EntryKind xmlKind(const std::string &tag, EntryKind parent, bool first)
{
    switch (parent) {
    case EntryKind::Other:
        return first ? EntryKind::Root : EntryKind::Other;
    case EntryKind::Root:
        if (tag == "imagepacket")
            return EntryKind::ImagePacket;
        if (tag == "flash")
            return EntryKind::Flash;
        if (tag == "file")
            return EntryKind::File;
        if (tag == "widget")
            return EntryKind::Widget;
        if (tag == "connection")
            return EntryKind::Connection;
        return EntryKind::Other;
    case EntryKind::Widget:
        if (tag == "property")
            return EntryKind::Property;
        if (tag == "widget")
            return EntryKind::ChildBlock;
        if (tag == "content")
            return EntryKind::Content;
        if (tag == "button")
            return EntryKind::Button;
        if (tag == "page")
            return EntryKind::Page;
        if (tag == "deco")
            return EntryKind::Deco;
        if (tag == "map")
            return EntryKind::Map;
        return EntryKind::Other;
    case EntryKind::ChildBlock:
        return tag == "property" ? EntryKind::Property : EntryKind::Other;
    case EntryKind::Connection:
        return EntryKind::ConnectionPart;
    default:
        return EntryKind::Other;
    }
}

// A quoted value from at (the quote); stops at a line break or '<' when
// the closing quote is missing, so a half-typed value does not swallow
// the entries after it.
void readQuoted(const std::string &text, std::size_t at, CEntryField &field, std::size_t *after)
{
    const char quote = text[at];
    field.begin = at + 1;
    std::size_t p = at + 1;
    while (p < text.size() && text[p] != quote && text[p] != '<' && text[p] != '\n')
        ++p;
    field.end = p;
    field.value = text.substr(field.begin, p - field.begin);
    field.closed = p < text.size() && text[p] == quote;
    *after = field.closed ? p + 1 : p;
}

// Compact: the entry's quoted fields under roles, then, where the entry
// takes one, `active` and its quoted value; gives where the head ends.
std::size_t compactFields(const std::string &text, std::size_t p, std::initializer_list<const char *> roles,
                          bool takesActive, CScanEntry &entry)
{
    for (const char *role : roles) {
        std::size_t q = p;
        while (q < text.size() && text[q] != '"' && text[q] != '>' && text[q] != '<')
            ++q;
        if (q >= text.size() || text[q] != '"')
            break;
        CEntryField field;
        field.role = role;
        field.nameBegin = q;
        field.nameEnd = q;
        readQuoted(text, q, field, &p);
        entry.fields.push_back(field);
        if (!field.closed)
            return p;
    }
    if (takesActive) {
        std::size_t q = p;
        while (q < text.size() && isBlank(text[q]))
            ++q;
        if (startsAt(text, q, "active")) {
            CEntryField field;
            field.role = "active";
            field.nameBegin = q;
            field.nameEnd = q + 6;
            q += 6;
            while (q < text.size() && text[q] != '"' && text[q] != '>' && text[q] != '<')
                ++q;
            if (q < text.size() && text[q] == '"') {
                readQuoted(text, q, field, &p);
            } else {
                field.begin = field.end = q;
                p = q;
            }
            entry.fields.push_back(field);
        }
    }
    return p;
}

} // namespace

const CEntryField *CScanEntry::field(const char *role) const
{
    for (const CEntryField &f : fields)
        if (f.role == role)
            return &f;
    return NULL;
}

std::string CScanEntry::value(const char *role) const
{
    const CEntryField *f = field(role);
    return f != NULL ? f->value : std::string();
}

CDescriptionScan CDescriptionScan::scan(const std::string &text, bool compact)
{
    CDescriptionScan result;
    result.m_compact = compact;
    if (compact)
        result.scanCompact(text);
    else
        result.scanXml(text);
    return result;
}

void CDescriptionScan::scanXml(const std::string &text)
{
    const std::size_t n = text.size();
    std::vector<int> open;
    bool rootSeen = false;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string::npos)
            break;
        if (!open.empty()) {
            CScanEntry &inner = m_entries[open.back()];
            if (!inner.hasText && i == inner.headEnd &&
                (inner.kind == EntryKind::Property || inner.kind == EntryKind::ConnectionPart)) {
                inner.hasText = true;
                inner.textBegin = i;
                inner.textEnd = lt;
                inner.text = text.substr(i, lt - i);
            }
        }
        if (startsAt(text, lt, "<!--")) {
            const std::size_t close = text.find("-->", lt + 4);
            i = close == std::string::npos ? n : close + 3;
            continue;
        }
        if (startsAt(text, lt, "<![CDATA[")) {
            const std::size_t close = text.find("]]>", lt + 9);
            i = close == std::string::npos ? n : close + 3;
            continue;
        }
        if (startsAt(text, lt, "<?") || startsAt(text, lt, "<!")) {
            const std::size_t close = text.find('>', lt + 2);
            i = close == std::string::npos ? n : close + 1;
            continue;
        }
        if (startsAt(text, lt, "</")) {
            std::size_t p = lt + 2;
            while (p < n && isNameByte(text[p]))
                ++p;
            const std::string name = text.substr(lt + 2, p - lt - 2);
            while (p < n && text[p] != '>' && text[p] != '<')
                ++p;
            const std::size_t after = p < n && text[p] == '>' ? p + 1 : p;
            for (std::size_t k = open.size(); k-- > 0;) {
                if (m_entries[open[k]].tag != name)
                    continue;
                // What is still open above it ends where it ends.
                for (std::size_t j = open.size(); j-- > k + 1;)
                    m_entries[open[j]].end = lt;
                m_entries[open[k]].end = after;
                open.resize(k);
                break;
            }
            i = after;
            continue;
        }
        CScanEntry entry;
        entry.begin = lt;
        entry.tagBegin = lt + 1;
        std::size_t p = lt + 1;
        while (p < n && isNameByte(text[p]))
            ++p;
        entry.tagEnd = p;
        entry.tag = text.substr(lt + 1, p - lt - 1);
        entry.parent = open.empty() ? -1 : open.back();
        const EntryKind parentKind = entry.parent < 0 ? EntryKind::Other : m_entries[entry.parent].kind;
        entry.kind = entry.tag.empty() ? EntryKind::Other : xmlKind(entry.tag, parentKind, !rootSeen);
        if (entry.kind == EntryKind::Root)
            rootSeen = true;
        if (entry.kind == EntryKind::ConnectionPart || entry.kind == EntryKind::ChildBlock)
            entry.position = m_entries[entry.parent].childCount++;
        bool selfClosing = false;
        for (;;) {
            while (p < n && isBlank(text[p]))
                ++p;
            if (p >= n || text[p] == '<')
                break;
            if (text[p] == '>') {
                entry.headClosed = true;
                ++p;
                break;
            }
            if (startsAt(text, p, "/>")) {
                entry.headClosed = true;
                selfClosing = true;
                p += 2;
                break;
            }
            const std::size_t nameBegin = p;
            while (p < n && isNameByte(text[p]))
                ++p;
            if (p == nameBegin) {
                ++p;
                continue;
            }
            CEntryField field;
            field.role = text.substr(nameBegin, p - nameBegin);
            if (entry.kind == EntryKind::Property && field.role == "class")
                field.role = "type";
            field.nameBegin = nameBegin;
            field.nameEnd = p;
            std::size_t q = p;
            while (q < n && isBlank(text[q]))
                ++q;
            if (q < n && text[q] == '=') {
                ++q;
                while (q < n && isBlank(text[q]))
                    ++q;
                if (q < n && (text[q] == '"' || text[q] == '\'')) {
                    readQuoted(text, q, field, &p);
                } else {
                    field.begin = q;
                    while (q < n && !isBlank(text[q]) && text[q] != '>' && text[q] != '<')
                        ++q;
                    field.end = q;
                    field.value = text.substr(field.begin, q - field.begin);
                    p = q;
                }
            } else {
                field.begin = field.end = p;
            }
            entry.fields.push_back(field);
        }
        entry.headEnd = p;
        entry.end = p;
        const int index = static_cast<int>(m_entries.size());
        m_entries.push_back(entry);
        if (entry.headClosed && !selfClosing) {
            m_entries.back().end = n;
            open.push_back(index);
        }
        i = p;
    }
}

void CDescriptionScan::scanCompact(const std::string &text)
{
    const std::size_t n = text.size();
    std::vector<int> open;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string::npos)
            break;
        if (startsAt(text, lt, "</w>")) {
            if (!open.empty()) {
                m_entries[open.back()].end = lt + 4;
                open.pop_back();
            }
            i = lt + 4;
            continue;
        }
        CScanEntry entry;
        entry.begin = lt;
        entry.tagBegin = lt + 1;
        entry.parent = open.empty() ? -1 : open.back();
        const EntryKind inside = open.empty() ? EntryKind::Other : m_entries[open.back()].kind;
        std::size_t p = lt + 1;
        struct Tag {
            const char *text;
            EntryKind kind;
        };
        const Tag topTags[] = {{"imagepacket", EntryKind::ImagePacket},
                               {"flashpacket", EntryKind::FlashPacket},
                               {"flash", EntryKind::Flash},
                               {"file", EntryKind::File},
                               {"w ", EntryKind::Widget},
                               {"con>", EntryKind::Connection}};
        const Tag bodyTags[] = {{"p ", EntryKind::Property},   {"content", EntryKind::Content},
                                {"button", EntryKind::Button}, {"page", EntryKind::Page},
                                {"deco", EntryKind::Deco},     {"map", EntryKind::Map},
                                {"w", EntryKind::ChildBlock}};
        entry.kind = EntryKind::Other;
        if (open.empty()) {
            for (const Tag &tag : topTags)
                if (startsAt(text, p, tag.text)) {
                    entry.kind = tag.kind;
                    entry.tag = tag.text;
                    break;
                }
        } else {
            for (const Tag &tag : bodyTags)
                if (startsAt(text, p, tag.text) && (tag.kind != EntryKind::ChildBlock || inside == EntryKind::Widget)) {
                    entry.kind = tag.kind;
                    entry.tag = tag.text;
                    break;
                }
        }
        while (!entry.tag.empty() && (entry.tag.back() == ' ' || entry.tag.back() == '>'))
            entry.tag.pop_back();
        if (entry.kind == EntryKind::Other) {
            // Letters after a '<': a tag being typed.
            while (p < n && std::isalpha(static_cast<unsigned char>(text[p])))
                ++p;
            entry.tag = text.substr(lt + 1, p - lt - 1);
        } else {
            p += entry.tag.size();
        }
        entry.tagEnd = lt + 1 + entry.tag.size();
        switch (entry.kind) {
        case EntryKind::ImagePacket:
        case EntryKind::FlashPacket:
        case EntryKind::Flash:
        case EntryKind::File:
        case EntryKind::Content:
        case EntryKind::Button:
            p = compactFields(text, p, {"name"}, false, entry);
            break;
        case EntryKind::Widget:
            p = compactFields(text, p, {"name", "class", "parent"}, true, entry);
            break;
        case EntryKind::Property:
            p = compactFields(text, p, {"name", "type"}, false, entry);
            break;
        case EntryKind::Page:
            p = compactFields(text, p, {"button", "panel"}, true, entry);
            break;
        case EntryKind::Deco:
            p = compactFields(text, p, {"panel", "widget"}, false, entry);
            break;
        case EntryKind::Map:
            p = compactFields(text, p, {"name", "class"}, false, entry);
            break;
        case EntryKind::ChildBlock:
            entry.position = m_entries[entry.parent].childCount++;
            break;
        default:
            break;
        }
        if (entry.kind != EntryKind::Connection) {
            while (p < n && text[p] != '>' && text[p] != '<')
                ++p;
            entry.headClosed = p < n && text[p] == '>';
            if (entry.headClosed)
                ++p;
        } else {
            entry.headClosed = true;
        }
        entry.headEnd = p;
        entry.end = p;
        if (entry.kind == EntryKind::Property) {
            const std::size_t stop = text.find('<', p);
            entry.hasText = true;
            entry.textBegin = p;
            entry.textEnd = stop == std::string::npos ? n : stop;
            entry.text = text.substr(p, entry.textEnd - p);
            entry.end = entry.textEnd;
            if (startsAt(text, entry.textEnd, "</p>"))
                entry.end = entry.textEnd + 4;
            p = entry.end;
        }
        const int index = static_cast<int>(m_entries.size());
        m_entries.push_back(entry);
        if (entry.kind == EntryKind::Widget || entry.kind == EntryKind::ChildBlock) {
            m_entries.back().end = n;
            open.push_back(index);
        }
        if (entry.kind == EntryKind::Connection) {
            // Four elements, each a tag, a text up to the next "</" and
            // its closing tag.
            for (int part = 0; part < 4; ++part) {
                std::size_t q = p;
                while (q < n && isBlank(text[q]))
                    ++q;
                if (q >= n || text[q] != '<' || startsAt(text, q, "</"))
                    break;
                CScanEntry element;
                element.kind = EntryKind::ConnectionPart;
                element.parent = index;
                element.position = part;
                element.begin = q;
                element.tagBegin = q + 1;
                std::size_t r = q + 1;
                while (r < n && text[r] != '>' && text[r] != '<')
                    ++r;
                element.tagEnd = r;
                element.tag = text.substr(q + 1, r - q - 1);
                if (r >= n || text[r] != '>') {
                    element.headEnd = element.end = r;
                    m_entries.push_back(element);
                    p = r;
                    break;
                }
                element.headClosed = true;
                element.headEnd = r + 1;
                std::size_t close = text.find("</", r + 1);
                if (close == std::string::npos)
                    close = n;
                element.hasText = true;
                element.textBegin = r + 1;
                element.textEnd = close;
                element.text = text.substr(r + 1, close - r - 1);
                std::size_t after = close;
                while (after < n && text[after] != '>')
                    ++after;
                element.end = after < n ? after + 1 : n;
                m_entries.push_back(element);
                p = element.end;
            }
            std::size_t q = p;
            while (q < n && isBlank(text[q]))
                ++q;
            if (startsAt(text, q, "</con>"))
                p = q + 6;
            m_entries[index].end = p;
        }
        i = std::max(p, lt + 1);
    }
}

int CDescriptionScan::entryAt(std::size_t offset) const
{
    int best = -1;
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        const CScanEntry &entry = m_entries[k];
        if (entry.begin < offset && offset <= entry.end)
            best = static_cast<int>(k); // later entries that hold it are inner
        else if (entry.begin == offset && best < 0)
            best = static_cast<int>(k);
    }
    return best;
}

int CDescriptionScan::widgetOf(int entry) const
{
    while (entry >= 0) {
        if (m_entries[entry].kind == EntryKind::Widget)
            return entry;
        entry = m_entries[entry].parent;
    }
    return -1;
}

} // namespace ZT
