#include "platform/basalt/xmlfile.h"

#include "platform/win32/posixpath.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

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

// Only a regular file is read: pugixml would take a directory's size for a
// huge allocation, and a pipe could keep it waiting for ever. The size the
// system gives is not trusted; the file is read to its end.
ReadResult readWhole(const std::string &name, std::shared_ptr<ParsedFile> &parsed)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return ReadMissing;
    if (status.type() != std::filesystem::file_type::regular)
        return ReadFailed;
    std::FILE *file = std::fopen(name.c_str(), "rb");
    if (file == NULL)
        return ReadFailed;
    bool ok = true;
    try {
        parsed = std::make_shared<ParsedFile>();
        char chunk[65536];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            parsed->bytes.append(chunk, got);
        ok = std::ferror(file) == 0;
    } catch (const std::bad_alloc &) {
        ok = false;
    }
    std::fclose(file);
    if (!ok)
        parsed.reset();
    return ok ? ReadDone : ReadFailed;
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

} // namespace

CXmlFile::CXmlFile(const CMultiByteString &path, zt_int32 encoding)
    : m_status(Missing), m_errorOffset(-1), m_errorText("File not found")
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
    switch (readWhole(name, parsed)) {
    case ReadMissing:
        return;
    case ReadFailed:
        m_status = Unreadable;
        m_errorText = "File could not be read";
        return;
    case ReadDone:
        break;
    }

    // In place: the document points into the bytes, which live beside it.
    std::string &bytes = parsed->bytes;
    const pugi::xml_parse_result result =
        parsed->document.load_buffer_inplace(bytes.empty() ? NULL : &bytes[0], bytes.size(),
                                             pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (result.status == pugi::status_out_of_memory) {
        m_status = Unreadable;
        m_errorText = "File could not be read";
        return;
    }
    if (result.status != pugi::status_ok) {
        m_status = Malformed;
        m_errorOffset = clampOffset(result.offset);
        m_errorText = result.description();
        return;
    }
    std::ptrdiff_t offset = 0;
    if (const char *reason = notOneDocument(parsed->document, offset)) {
        m_status = Malformed;
        m_errorOffset = clampOffset(offset);
        m_errorText = reason;
        return;
    }
    m_status = Loaded;
    m_errorText = "No error";
    m_document = std::shared_ptr<const pugi::xml_document>(parsed, &parsed->document);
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
