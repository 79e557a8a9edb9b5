#ifndef FORMLOOM_HMIELEMENT_H
#define FORMLOOM_HMIELEMENT_H

#include "platform/basalt/xmlelement.h"

ZT_BEGIN_NAMESPACE

// An element of an HMI description file.
class CHMIElement : public CXmlElement
{
public:
    CHMIElement() {}
    explicit CHMIElement(const CXmlElement &element) : CXmlElement(element) {}

    // The child at index as an HMI element; false, with child left as it
    // was, when index is out of range.
    bool getChild(zt_int32 index, CHMIElement &child) const;

    // The attribute, empty when absent.
    CMultiByteString attribute(const zt_char *name) const { return getAttributeString(name); }
    // The same as a view of the parsed file, "" when absent: valid while
    // the file's document lives.
    const zt_char *attributeText(const zt_char *name) const { return attributeView(name); }

    // Children in place: the first into child, then toNextSibling().
    bool firstChild(CHMIElement &child) const { return getFirstChild(child); }
};

ZT_END_NAMESPACE

#endif
