#ifndef FORMLOOM_HMICONFIGFILE_H
#define FORMLOOM_HMICONFIGFILE_H

#include "platform/basalt/xmlfile.h"
#include "src/navi/formloom/hmielement.h"

ZT_BEGIN_NAMESPACE

// One HMI description file in XML, parsed when it is made. A reader holds
// one for the time of one call.
class CHMIConfigFile : public CXmlFile
{
public:
    explicit CHMIConfigFile(const CMultiByteString &path) : CXmlFile(path, EncodingUtf8) {}
    // The same for the file's bytes held in memory.
    CHMIConfigFile(const zt_char *text, std::size_t length) : CXmlFile(text, length, EncodingUtf8) {}

    // The root element; empty unless the file parsed.
    CHMIElement getRoot() const { return CHMIElement(CXmlFile::getRoot()); }
};

ZT_END_NAMESPACE

#endif
