#ifndef BASALT_XMLFILE_H
#define BASALT_XMLFILE_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "platform/basalt/xmlelement.h"

#include <cstddef>
#include <memory>
#include <string>

/// \file
/// CXmlFile, an XML file read and parsed whole, and CXmlFault, why one
/// does not parse.

ZT_BEGIN_NAMESPACE

/// Called after each piece of an XML file is read, with the file's path as
/// the system names it: a test makes a file grow under the reader with it,
/// as another process appending to the file would. Called on the reading
/// thread.
typedef void (*ZtXmlReadHook)(const zt_char *path);
/// Installs hook for every later read and gives the one it replaces; NULL,
/// the default, for none. Safe from any thread.
ZT_BASALT_DLL ZtXmlReadHook zt_setXmlReadHook(ZtXmlReadHook hook);

/// Why XML text does not parse, as its author would be told: where the
/// mistake is (the '>' or the quote that is missing, the end tag that comes
/// too early) and where the tag, value or element left open was opened.
/// Offsets count bytes from the start of the text, a byte order mark
/// included, as CXmlElement::getOffset does. A plain value.
struct CXmlFault {
    /// What is wrong, and which of the other members say more.
    enum Kind {
        StartTagNotClosed,     ///< name: the element; at: where its '>' is missing
        StartTagStray,         ///< name: the element; at: a byte that begins no attribute there
        AttributeWithoutValue, ///< name: the attribute, element: its element; at: where its '=' is missing
        AttributeNotQuoted,    ///< name, element; at: the value's first byte
        AttributeNotClosed,    ///< name, element; at: the value's opening quote (it runs to the end)
        AttributeRunsOn,       ///< name, element; at: the byte after the value's closing quote
        EndTagNotClosed,       ///< name; at: just past its name, where its '>' is missing
        ElementNotClosed,      ///< name: the element; endTag: the end tag that comes first, "" for
                               ///< the end of the text; at: that end tag's "</", or the end
        EndTagClosesNothing,   ///< endTag; at: its "</"
        StrayLessThan,         ///< at: a '<' that begins no tag
        CommentNotClosed,      ///< at: its "<!--"
        CDataNotClosed,        ///< at: its "<![CDATA["
        InstructionNotClosed,  ///< at: where the parser stopped in it
        DoctypeMalformed,      ///< at: where the parser stopped in it
        SecondRoot,            ///< name: the element; at: its '<'
        TextOutsideRoot,       ///< at: the text
        NoRoot,                ///< at: 0
        Other                  ///< detail: the parser's own words; at: where it stopped
    };

    Kind kind = Other; ///< What is wrong.
    zt_int32 at = 0;   ///< Where the mistake is.
    /// Where what is left open was opened: the start tag's '<', the value's
    /// opening quote, the end tag's "</", the element's '<'; -1 for none.
    zt_int32 opening = -1;
    std::string name;    ///< The element or attribute at fault (see Kind).
    std::string element; ///< The element of the attribute at fault.
    std::string endTag;  ///< The end tag at fault.
    /// StartTagStray, AttributeRunsOn: the byte at the fault;
    /// AttributeNotClosed: the quote; Other: the parser's words.
    std::string detail;
};

/// An XML file, read and parsed whole when it is constructed; shares the
/// parsed document with the elements taken from it.
///
/// A file that could not be parsed has an empty root element, so a reader
/// walking it finds nothing; getStatus() tells why.
///
/// On systems whose separator is "/", a backslash in the path is read as a
/// separator too: the loader joins paths with backslashes.
///
/// Only a regular file is read, and opening one never waits (a FIFO would
/// keep the open waiting for a writer). It is read up to the size it had
/// when it was opened: a file that another process keeps appending to would
/// otherwise be read for as long as it grows.
///
/// One thread at a time; separate files may be read on separate threads.
class ZT_BASALT_DLL CXmlFile
{
public:
    /// The only encoding kind there is: the file is read as UTF-8, and a
    /// UTF-8 byte order mark at its start is skipped.
    static const zt_int32 EncodingUtf8 = 3;

    /// The outcome of reading.
    enum Status {
        Loaded,              ///< Parsed; the root element is there.
        Missing,             ///< No file can be opened at the path.
        Unreadable,          ///< No regular file, or one that could not be read.
        Malformed,           ///< Not one well-formed document with one root.
        UnsupportedEncoding, ///< An encoding kind other than EncodingUtf8.
        Unloaded             ///< unload() was called.
    };

    /// Reads and parses the file at path; encoding must be EncodingUtf8.
    CXmlFile(const CMultiByteString &path, zt_int32 encoding);
    /// The same for the bytes of a file that a caller holds in memory (an
    /// editor's unsaved buffer, a page in a browser): length bytes from
    /// text, copied, read whole. Never Missing or Unreadable but for want
    /// of memory.
    CXmlFile(const zt_char *text, std::size_t length, zt_int32 encoding);
    /// Lets go of the document; elements taken from it stay valid.
    virtual ~CXmlFile();

    Status getStatus() const { return m_status; }        ///< The outcome of reading.
    bool isLoaded() const { return m_status == Loaded; } ///< True when Loaded.
    ///@{
    /// For a Malformed file: the byte offset at which parsing stopped and
    /// what was wrong there (a static text); -1 and a short text for the
    /// other states.
    zt_int32 getErrorOffset() const { return m_errorOffset; }
    const zt_char *getErrorText() const { return m_errorText; }
    ///@}
    ///@{
    /// The bytes read from the file (0 unless it was read), and whether it
    /// held more by the end of the reading: it grew meanwhile, and what was
    /// parsed is what it held when it was opened.
    std::size_t getReadSize() const { return m_readSize; }
    bool grewWhileRead() const { return m_grew; }
    ///@}

    /// The root element; empty unless the file is loaded.
    CXmlElement getRoot() const;
    /// The same into root; false, with root left as it was, unless loaded.
    bool getRoot(CXmlElement &root) const;

    /// The first fault of length bytes at text, which do not parse as a
    /// file of them would not: found from pugixml's result and the part of
    /// the document it had made when it stopped. False when they parse.
    static bool findFault(const zt_char *text, std::size_t length, CXmlFault &fault);

    /// Lets go of the parsed document (status Unloaded). Elements taken
    /// from it stay valid and keep it alive until the last of them goes.
    void unload();

private:
    std::shared_ptr<const void> m_document;
    Status m_status;
    zt_int32 m_errorOffset;
    const zt_char *m_errorText;
    std::size_t m_readSize;
    bool m_grew;
};

ZT_END_NAMESPACE

#endif
