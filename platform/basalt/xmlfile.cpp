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

// Parsed as a fragment, pugixml keeps text found outside the root, so a
// file that is not one document with one root can be told from one that is:
// a reader walking the first root would miss the rest without a word.
// Gives the reason, or NULL, and the byte offset where the fault begins.
const char *notOneDocument(const pugi::xml_document &document, std::ptrdiff_t &offset)
{
    pugi::xml_node root;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        switch (node.type()) {
        case pugi::node_element:
            if (root) {
                offset = node.offset_debug() - 1;  // back to the "<"
                return "More than one root element";
            }
            root = node;
            break;
        case pugi::node_pcdata:
            offset = node.offset_debug();
            return "Text outside the root element";
        case pugi::node_cdata:
            offset = node.offset_debug() - 9;  // back to the "<![CDATA["
            return "Text outside the root element";
        default:
            break;
        }
    }
    if (!root) {
        offset = static_cast<std::ptrdiff_t>(0);
        return "No document element found";
    }
    return NULL;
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
                                             pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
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

ZT_END_NAMESPACE
