#ifndef BASALT_XMLELEMENT_H
#define BASALT_XMLELEMENT_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

#include <memory>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

/// \file
/// CXmlElement, a handle to one element of a parsed XML file.

ZT_BEGIN_NAMESPACE

class CXmlFile;

/// A handle to one element of a parsed XML file.
///
/// It shares the parsed document with its file and with every other handle
/// (the last one to go frees it), so it stays valid after the file is
/// unloaded or destroyed. A default-constructed handle is empty: it has no
/// name, no attributes, no text and no children.
///
/// Children are the element's child elements in document order; text,
/// comments and processing instructions between them do not count. A handle
/// is not to be used from two threads at once (it caches its child list);
/// separate handles, even of one document, may be used on separate threads.
class ZT_BASALT_DLL CXmlElement
{
public:
    CXmlElement(); ///< An empty handle.
    ///@{
    /// Another handle to the same element, sharing the document.
    CXmlElement(const CXmlElement &other) = default;
    CXmlElement &operator=(const CXmlElement &other) = default;
    ///@}
    virtual ~CXmlElement();

    bool isNull() const; ///< True for an empty handle.

    /// The element's name; empty for an empty handle.
    CMultiByteString getName() const;
    /// The attribute's value; empty when the element has no such attribute,
    /// or name is null.
    CMultiByteString getAttributeString(const zt_char *name) const;
    /// The number of child elements.
    zt_int32 getChildCount() const;
    /// Sets child to the child element at index; false, with child left as
    /// it was, when index is out of range.
    bool getChild(zt_int32 index, CXmlElement &child) const;
    /// The element's first run of text (character data or CDATA), as it
    /// stands between the tags; empty when it has none.
    CMultiByteString getValueString() const;
    /// Byte offset of the element's "<" from the start of its file (a byte
    /// order mark counts), for tools that point authors at an entry; -1 for
    /// an empty handle.
    zt_int32 getOffset() const;

private:
    friend class CXmlFile;
    CXmlElement(const std::shared_ptr<const void> &document, pugi::xml_node_struct *node);

    const std::vector<pugi::xml_node_struct *> &children() const;

    std::shared_ptr<const void> m_document;  // keeps m_node alive
    pugi::xml_node_struct *m_node;
    mutable std::shared_ptr<std::vector<pugi::xml_node_struct *>> m_children;
};

ZT_END_NAMESPACE

#endif
