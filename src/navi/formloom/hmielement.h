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
};

ZT_END_NAMESPACE

#endif
