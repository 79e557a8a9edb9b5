#include "platform/basalt/xmlfile.h"

#include "platform/win32/posixpath.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <tuple>

#include <sys/stat.h>
#include <sys/types.h>
#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

ZT_BEGIN_NAMESPACE

namespace {

// The loader joins paths with backslashes; on POSIX they reach the file
// system as '/', by the rule of the Win32 layer.
std::string systemPath(const zt_char *path)
{
#if defined(_WIN32)
    return path != NULL ? path : "";
#else
    return toPosixPath(path);
#endif
}

// How every description is parsed: as a fragment, so that text outside
// the root is kept and can be told from one document with one root.
const unsigned int kParseOptions = pugi::parse_default | pugi::parse_fragment;

// Parsed as a fragment, pugixml keeps text found outside the root, so a
// file that is not one document with one root can be told from one that is:
// a reader walking the first root would miss the rest without a word.
// Gives the reason, or NULL, and the byte offset where the fault begins;
// fault, when given, is told the same.
const char *notOneDocument(const pugi::xml_document &document, std::ptrdiff_t &offset, CXmlFault *fault = NULL)
{
    pugi::xml_node root;
    const char *reason = NULL;
    CXmlFault::Kind kind = CXmlFault::NoRoot;
    for (pugi::xml_node node = document.first_child(); node && reason == NULL; node = node.next_sibling()) {
        switch (node.type()) {
        case pugi::node_element:
            if (root) {
                offset = node.offset_debug() - 1;  // back to the "<"
                reason = "More than one root element";
                kind = CXmlFault::SecondRoot;
                if (fault != NULL)
                    fault->name = node.name();
            }
            root = node;
            break;
        case pugi::node_pcdata:
            offset = node.offset_debug();
            reason = "Text outside the root element";
            kind = CXmlFault::TextOutsideRoot;
            break;
        case pugi::node_cdata:
            offset = node.offset_debug() - 9;  // back to the "<![CDATA["
            reason = "Text outside the root element";
            kind = CXmlFault::TextOutsideRoot;
            break;
        default:
            break;
        }
    }
    if (reason == NULL && !root) {
        offset = static_cast<std::ptrdiff_t>(0);
        reason = "No document element found";
    }
    if (reason != NULL && fault != NULL)
        fault->kind = kind;
    return reason;
}

struct ParsedFile
{
    std::string bytes;
    pugi::xml_document document;
};

enum ReadResult { ReadDone, ReadMissing, ReadFailed };

// Pieces in which a file is read.
const std::size_t kReadPiece = 65536;

std::atomic<ZtXmlReadHook> readHook(NULL);

// A regular file open for reading, and the size it had then.
class CRegularFile
{
public:
    // Refuses at once what is no regular file: pugixml would take a
    // directory's size for a huge allocation, and a FIFO would keep the
    // open waiting for a writer for ever.
    ReadResult open(const std::string &name)
    {
#if defined(_WIN32)
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(name, error);
        if (status.type() == std::filesystem::file_type::not_found)
            return ReadMissing;
        if (status.type() != std::filesystem::file_type::regular)
            return ReadFailed;
        m_file = std::fopen(name.c_str(), "rb");
        if (m_file == NULL)
            return ReadFailed;
        struct _stat64 info;
        if (_fstat64(_fileno(m_file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG)
            return ReadFailed;
        m_size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
#else
        m_file = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_file < 0)
            return errno == ENOENT || errno == ENOTDIR ? ReadMissing : ReadFailed;
        struct stat info;
        if (::fstat(m_file, &info) != 0 || !S_ISREG(info.st_mode))
            return ReadFailed;
        // Reading a regular file never waits; the flag only served the open.
        const int flags = ::fcntl(m_file, F_GETFL);
        if (flags != -1)
            ::fcntl(m_file, F_SETFL, flags & ~O_NONBLOCK);
        m_size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
#endif
        return ReadDone;
    }

    ~CRegularFile()
    {
#if defined(_WIN32)
        if (m_file != NULL)
            std::fclose(m_file);
#else
        if (m_file >= 0)
            ::close(m_file);
#endif
    }

    std::uint64_t size() const { return m_size; }

    // Up to count bytes into bytes; how many, 0 at the end, -1 on a failure.
    std::ptrdiff_t read(char *bytes, std::size_t count)
    {
#if defined(_WIN32)
        const std::size_t got = std::fread(bytes, 1, count, m_file);
        return got == 0 && std::ferror(m_file) ? -1 : static_cast<std::ptrdiff_t>(got);
#else
        ssize_t got = 0;
        do
            got = ::read(m_file, bytes, count);
        while (got < 0 && errno == EINTR);
        return static_cast<std::ptrdiff_t>(got);
#endif
    }

private:
#if defined(_WIN32)
    std::FILE *m_file = NULL;
#else
    int m_file = -1;
#endif
    std::uint64_t m_size = 0;
};

// The file up to the size it had when opened. A file that holds more by
// the end grew meanwhile (another process appending to it): what it held
// when opened is what is read, and grew tells.
ReadResult readAsOpened(const std::string &name, std::shared_ptr<ParsedFile> &parsed, bool &grew)
{
    CRegularFile file;
    const ReadResult opened = file.open(name);
    if (opened != ReadDone)
        return opened;
    if (file.size() > static_cast<std::uint64_t>(std::numeric_limits<std::size_t>::max()))
        return ReadFailed;
    const std::size_t size = static_cast<std::size_t>(file.size());
    try {
        parsed = std::make_shared<ParsedFile>();
        parsed->bytes.resize(size);
    } catch (const std::exception &) {
        // No memory for it.
        parsed.reset();
        return ReadFailed;
    }
    std::size_t got = 0;
    while (got < size) {
        const std::ptrdiff_t piece = file.read(&parsed->bytes[got], std::min(kReadPiece, size - got));
        if (piece < 0) {
            parsed.reset();
            return ReadFailed;
        }
        if (piece == 0)
            break; // it shrank: what is there is the file
        got += static_cast<std::size_t>(piece);
        if (const ZtXmlReadHook hook = readHook.load())
            hook(name.c_str());
    }
    parsed->bytes.resize(got);
    char extra = 0;
    grew = got == size && file.read(&extra, 1) > 0;
    return ReadDone;
}

const pugi::xml_document *documentOf(const std::shared_ptr<const void> &document)
{
    return static_cast<const pugi::xml_document *>(document.get());
}

zt_int32 clampOffset(std::ptrdiff_t offset)
{
    if (offset < 0)
        return -1;
    return offset > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<zt_int32>(offset);
}

// What parsing gave: the status, the error's offset and text, and the
// document when it parsed, which keeps the bytes alive.
typedef std::tuple<CXmlFile::Status, zt_int32, const zt_char *, std::shared_ptr<const void>> ParseResult;

// The bytes parsed, in place: the document points into them, and they live
// beside it.
ParseResult parseHeld(const std::shared_ptr<ParsedFile> &parsed)
{
    std::string &bytes = parsed->bytes;
    const pugi::xml_parse_result result =
        parsed->document.load_buffer_inplace(bytes.empty() ? NULL : &bytes[0], bytes.size(),
                                             kParseOptions, pugi::encoding_utf8);
    if (result.status == pugi::status_out_of_memory)
        return ParseResult(CXmlFile::Unreadable, -1, "File could not be read", NULL);
    if (result.status != pugi::status_ok)
        return ParseResult(CXmlFile::Malformed, clampOffset(result.offset), result.description(), NULL);
    std::ptrdiff_t offset = 0;
    if (const char *reason = notOneDocument(parsed->document, offset))
        return ParseResult(CXmlFile::Malformed, clampOffset(offset), reason, NULL);
    return ParseResult(CXmlFile::Loaded, -1, "No error",
                       std::shared_ptr<const pugi::xml_document>(parsed, &parsed->document));
}

// What the parser skips between the parts of a tag.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A byte of a tag or attribute name, as pugixml takes one.
bool isNameByte(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '_' || byte == ':' || byte == '-' || byte == '.';
}

// The bytes the parser faults on, and where in them.
struct FaultText {
    const zt_char *bytes;
    std::size_t length;

    char at(std::size_t offset) const { return offset < length ? bytes[offset] : '\0'; }
    bool holds(std::size_t offset, const std::string &literal) const
    {
        return offset <= length && length - offset >= literal.size() &&
               std::string(bytes + offset, literal.size()) == literal;
    }
    // The name that begins at offset. Taken from the text, not from the
    // parser's copy, whose last byte it overwrote.
    std::string nameAt(std::size_t offset) const
    {
        std::size_t end = offset;
        while (end < length && isNameByte(bytes[end]))
            ++end;
        return std::string(bytes + std::min(offset, length), end - std::min(offset, end));
    }
    // Back from offset over the blanks the parser skipped before it stopped.
    std::size_t blanksBefore(std::size_t offset) const
    {
        offset = std::min(offset, length);
        while (offset > 0 && isBlank(bytes[offset - 1]))
            --offset;
        return offset;
    }
};

// The offset of an element's '<': pugixml gives its name's.
std::size_t tagOffset(const pugi::xml_node &element)
{
    const std::ptrdiff_t name = element.offset_debug();
    return name > 0 ? static_cast<std::size_t>(name - 1) : 0;
}

// The last node the parser made: the deepest of the last children. While a
// start tag is being read, it is that tag's element.
pugi::xml_node lastMade(const pugi::xml_document &document)
{
    pugi::xml_node node = document;
    while (node.last_child())
        node = node.last_child();
    return node;
}

// The element the parser has open where offset stands in the text, read
// up to there: the parent of an element put there. An empty name when
// none is open. Only for an offset between tags.
struct OpenElement {
    std::string name;
    std::size_t offset = 0;
};
OpenElement openElementAt(const FaultText &text, std::size_t offset)
{
    std::string upTo(text.bytes, std::min(offset, text.length));
    upTo += "<x/>";
    pugi::xml_document document;
    document.load_buffer(upTo.data(), upTo.size(), kParseOptions, pugi::encoding_utf8);
    OpenElement open;
    const pugi::xml_node parent = lastMade(document).parent();
    if (parent.type() == pugi::node_element) {
        open.offset = tagOffset(parent);
        open.name = text.nameAt(open.offset + 1);
    }
    return open;
}

void attributeFault(const FaultText &text, const pugi::xml_node &element, std::size_t offset, CXmlFault &fault);

// A start tag the parser stopped in at offset, at a byte that is no
// attribute, '>' or '/>'.
void startTagFault(const FaultText &text, const pugi::xml_node &element, std::size_t offset, CXmlFault &fault)
{
    const std::size_t tag = tagOffset(element);
    fault.name = text.nameAt(tag + 1);
    fault.opening = clampOffset(static_cast<std::ptrdiff_t>(tag));
    fault.kind = CXmlFault::StartTagNotClosed;
    const char stop = text.at(offset);
    // "/" without its '>': the parser stops just past the slash.
    if (text.at(offset - 1) == '/') {
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(offset));
        return;
    }
    // The text ends inside the tag, or the next tag begins where its '>'
    // belongs.
    if (offset + 1 >= text.length) {
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(isBlank(stop) ? text.blanksBefore(offset) : text.length));
        return;
    }
    if (stop == '<') {
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(text.blanksBefore(offset)));
        return;
    }
    // A byte right after the name: the parser has stepped over it.
    const std::size_t nameEnd = tag + 1 + fault.name.size();
    const std::size_t stray = offset == nameEnd + 1 && !isBlank(text.at(nameEnd)) ? nameEnd : offset;
    // Right after a value's closing quote, most likely a quote too many or
    // too few: told of that value.
    const char before = text.at(stray - 1);
    if (element.last_attribute() && stray > nameEnd && (before == '"' || before == '\'')) {
        attributeFault(text, element, stray, fault);
        return;
    }
    fault.kind = CXmlFault::StartTagStray;
    fault.at = clampOffset(static_cast<std::ptrdiff_t>(stray));
    fault.detail = std::string(1, text.at(stray));
}

// The start tag being read when the parser stopped at offset, with a fault
// in its attributes: what its last attribute is missing.
void attributeFault(const FaultText &text, const pugi::xml_node &element, std::size_t offset, CXmlFault &fault)
{
    const pugi::xml_attribute attribute = element.last_attribute();
    fault.element = text.nameAt(tagOffset(element) + 1);
    if (!attribute) {
        startTagFault(text, element, offset, fault);
        return;
    }
    // The attribute's name lies in the parser's copy as its element's does.
    const std::size_t nameOffset =
        tagOffset(element) + 1 + static_cast<std::size_t>(attribute.name() - element.name());
    fault.name = text.nameAt(nameOffset);
    const std::size_t nameEnd = nameOffset + fault.name.size();
    // The parser's own steps after the name: blanks, '=', blanks, a quote.
    std::size_t equals = nameEnd;
    while (isBlank(text.at(equals)))
        ++equals;
    if (text.at(equals) != '=') {
        fault.kind = CXmlFault::AttributeWithoutValue;
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(nameEnd));
        return;
    }
    std::size_t quote = equals + 1;
    while (isBlank(text.at(quote)))
        ++quote;
    if (text.at(quote) != '"' && text.at(quote) != '\'') {
        fault.kind = CXmlFault::AttributeNotQuoted;
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(quote));
        return;
    }
    fault.detail = std::string(1, text.at(quote));
    // A value without its closing quote is where the parser stops.
    if (offset == quote + 1) {
        fault.kind = CXmlFault::AttributeNotClosed;
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(quote));
        return;
    }
    fault.kind = CXmlFault::AttributeRunsOn;
    fault.at = clampOffset(static_cast<std::ptrdiff_t>(offset));
    fault.opening = clampOffset(static_cast<std::ptrdiff_t>(quote));
    fault.detail = std::string(1, text.at(offset));
}

// An end tag whose '>' is missing, the parser stopped at offset: the end
// tag of the element it closed, or of the one it has open at the end of
// the text, both among the last children.
bool endTagFault(const FaultText &text, const pugi::xml_document &document, std::size_t offset, CXmlFault &fault)
{
    const std::size_t ends[] = {text.blanksBefore(offset), text.length};
    for (std::size_t end : ends) {
        for (pugi::xml_node node = lastMade(document); node; node = node.parent()) {
            if (node.type() != pugi::node_element)
                continue;
            const std::string name = text.nameAt(tagOffset(node) + 1);
            const std::string tag = "</" + name;
            if (!name.empty() && end >= tag.size() && text.holds(end - tag.size(), tag)) {
                fault.kind = CXmlFault::EndTagNotClosed;
                fault.name = name;
                fault.at = clampOffset(static_cast<std::ptrdiff_t>(end));
                fault.opening = clampOffset(static_cast<std::ptrdiff_t>(end - tag.size()));
                return true;
            }
        }
    }
    return false;
}

// The '<' at or just before offset, where the parser stopped in a tag.
std::size_t lessThanBefore(const FaultText &text, std::size_t offset)
{
    for (std::size_t back = 0; back <= 3 && back <= offset; ++back) {
        if (text.at(offset - back) == '<')
            return offset - back;
    }
    return offset;
}

} // namespace

ZtXmlReadHook zt_setXmlReadHook(ZtXmlReadHook hook)
{
    return readHook.exchange(hook);
}

CXmlFile::CXmlFile(const CMultiByteString &path, zt_int32 encoding)
    : m_status(Missing), m_errorOffset(-1), m_errorText("File not found"), m_readSize(0), m_grew(false)
{
    if (encoding != EncodingUtf8) {
        m_status = UnsupportedEncoding;
        m_errorText = "Unsupported encoding kind";
        return;
    }
    const std::string name = systemPath(path.getString());
    if (name.empty())
        return;

    std::shared_ptr<ParsedFile> parsed;
    switch (readAsOpened(name, parsed, m_grew)) {
    case ReadMissing:
        return;
    case ReadFailed:
        m_status = Unreadable;
        m_errorText = "File could not be read";
        return;
    case ReadDone:
        break;
    }

    m_readSize = parsed->bytes.size();
    std::tie(m_status, m_errorOffset, m_errorText, m_document) = parseHeld(parsed);
}

CXmlFile::CXmlFile(const zt_char *text, std::size_t length, zt_int32 encoding)
    : m_status(Unreadable), m_errorOffset(-1), m_errorText("File could not be read"), m_readSize(0), m_grew(false)
{
    if (encoding != EncodingUtf8) {
        m_status = UnsupportedEncoding;
        m_errorText = "Unsupported encoding kind";
        return;
    }
    std::shared_ptr<ParsedFile> parsed;
    try {
        parsed = std::make_shared<ParsedFile>();
        if (length > 0)
            parsed->bytes.assign(text, length);
    } catch (const std::exception &) {
        // No memory for the copy.
        return;
    }
    m_readSize = parsed->bytes.size();
    std::tie(m_status, m_errorOffset, m_errorText, m_document) = parseHeld(parsed);
}

CXmlFile::~CXmlFile()
{
}

CXmlElement CXmlFile::getRoot() const
{
    CXmlElement root;
    getRoot(root);
    return root;
}

bool CXmlFile::getRoot(CXmlElement &root) const
{
    if (m_status != Loaded)
        return false;
    root = CXmlElement(m_document, documentOf(m_document)->document_element().internal_object());
    return true;
}

void CXmlFile::unload()
{
    m_document.reset();
    m_status = Unloaded;
    m_errorOffset = -1;
    m_errorText = "Unloaded";
}

bool CXmlFile::findFault(const zt_char *text, std::size_t length, CXmlFault &fault)
{
    fault = CXmlFault();
    if (text == NULL)
        length = 0;
    const FaultText bytes = {text, length};
    // Comments are kept, so that one left open is told where it begins;
    // the parser finds the same faults either way.
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text, length, kParseOptions | pugi::parse_comments, pugi::encoding_utf8);
    const std::size_t offset = result.offset > 0 ? static_cast<std::size_t>(result.offset) : 0;
    fault.at = clampOffset(static_cast<std::ptrdiff_t>(offset));
    switch (result.status) {
    case pugi::status_ok: {
        std::ptrdiff_t where = 0;
        if (notOneDocument(document, where, &fault) == NULL)
            return false;
        // Text outside the root is told where it shows, past its blanks.
        std::size_t at = static_cast<std::size_t>(where);
        while (fault.kind == CXmlFault::TextOutsideRoot && at < length && isBlank(text[at]))
            ++at;
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(at));
        return true;
    }
    case pugi::status_bad_start_element:
        startTagFault(bytes, lastMade(document), offset, fault);
        return true;
    case pugi::status_bad_attribute:
        attributeFault(bytes, lastMade(document), offset, fault);
        return true;
    case pugi::status_bad_end_element:
        if (endTagFault(bytes, document, offset, fault))
            return true;
        break;
    case pugi::status_end_element_mismatch: {
        // At the name of an end tag that closes no open element, or at the
        // end of the text with an element open.
        const bool endTag = offset >= 2 && bytes.holds(offset - 2, "</");
        const std::size_t place = endTag ? offset - 2 : length;
        const OpenElement open = openElementAt(bytes, place);
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(place));
        fault.endTag = endTag ? bytes.nameAt(offset) : std::string();
        if (open.name.empty()) {
            fault.kind = CXmlFault::EndTagClosesNothing;
            return true;
        }
        fault.kind = CXmlFault::ElementNotClosed;
        fault.name = open.name;
        fault.opening = clampOffset(static_cast<std::ptrdiff_t>(open.offset));
        return true;
    }
    case pugi::status_unrecognized_tag:
        fault.kind = CXmlFault::StrayLessThan;
        fault.at = clampOffset(static_cast<std::ptrdiff_t>(lessThanBefore(bytes, offset)));
        return true;
    case pugi::status_bad_comment:
        // Left open, it stops where its text begins.
        if (offset >= 4 && bytes.holds(offset - 4, "<!--")) {
            fault.kind = CXmlFault::CommentNotClosed;
            fault.at = clampOffset(static_cast<std::ptrdiff_t>(offset - 4));
        } else {
            fault.kind = CXmlFault::StrayLessThan;
            fault.at = clampOffset(static_cast<std::ptrdiff_t>(lessThanBefore(bytes, offset)));
        }
        return true;
    case pugi::status_bad_cdata:
        if (offset >= 9 && bytes.holds(offset - 9, "<![CDATA[")) {
            fault.kind = CXmlFault::CDataNotClosed;
            fault.at = clampOffset(static_cast<std::ptrdiff_t>(offset - 9));
        } else {
            fault.kind = CXmlFault::StrayLessThan;
            fault.at = clampOffset(static_cast<std::ptrdiff_t>(lessThanBefore(bytes, offset)));
        }
        return true;
    case pugi::status_bad_pi:
        fault.kind = CXmlFault::InstructionNotClosed;
        return true;
    case pugi::status_bad_doctype:
        fault.kind = CXmlFault::DoctypeMalformed;
        return true;
    default:
        break;
    }
    fault.kind = CXmlFault::Other;
    fault.detail = result.description();
    return true;
}

ZT_END_NAMESPACE
