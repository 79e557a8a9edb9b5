#ifndef BASALT_XMLFILE_H
#define BASALT_XMLFILE_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "platform/basalt/xmlelement.h"

#include <memory>

ZT_BEGIN_NAMESPACE

// An XML file, read and parsed whole when it is constructed. A file that
// could not be parsed has an empty root element, so a reader walking it
// finds nothing; getStatus() tells why.
//
// On systems whose separator is "/", a backslash in the path is read as a
// separator too: the loader joins paths with backslashes.
class ZT_BASALT_DLL CXmlFile
{
public:
    // The only encoding kind there is: the file is read as UTF-8, and a
    // UTF-8 byte order mark at its start is skipped.
    static const zt_int32 EncodingUtf8 = 3;

    enum Status {
        Loaded,               // parsed; the root element is there
        Missing,              // no file can be opened at the path
        Unreadable,           // the file was opened but could not be read whole
        Malformed,            // not one well-formed document with one root
        UnsupportedEncoding,  // an encoding kind other than EncodingUtf8
        Unloaded              // unload() was called
    };

    CXmlFile(const CMultiByteString &path, zt_int32 encoding);
    virtual ~CXmlFile();

    Status getStatus() const { return m_status; }
    bool isLoaded() const { return m_status == Loaded; }
    // For a Malformed file: the byte offset at which parsing stopped and
    // what was wrong there; -1 and a short text for the other states.
    zt_int32 getErrorOffset() const { return m_errorOffset; }
    const zt_char *getErrorText() const { return m_errorText; }

    // The root element; empty unless the file is loaded.
    CXmlElement getRoot() const;
    // The same into root; false, with root left as it was, unless loaded.
    bool getRoot(CXmlElement &root) const;

    // Lets go of the parsed document. Elements taken from it stay valid
    // and keep it alive until the last of them goes.
    void unload();

private:
    std::shared_ptr<const void> m_document;
    Status m_status;
    zt_int32 m_errorOffset;
    const zt_char *m_errorText;
};

ZT_END_NAMESPACE

#endif
