#ifndef BASALT_XMLELEMENT_H
#define BASALT_XMLELEMENT_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

#include <memory>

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
/// is not to be used from two threads at once (it remembers where its last
/// getChild stood, so that children taken in order cost one step each);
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

    ///@{
    /// The name, an attribute's value and the text as views of the parsed
    /// document's own bytes, never NULL ("" for an empty handle or what is
    /// absent): valid for as long as any handle of the document lives.
    const zt_char *nameView() const;
    const zt_char *attributeView(const zt_char *name) const;
    const zt_char *valueView() const;
    ///@}

    /// Makes child the first child element; false, with child left as it
    /// was, when there is none. With toNextSibling() it walks the children
    /// in place.
    bool getFirstChild(CXmlElement &child) const;
    /// Moves this handle on to the next sibling element; false, with the
    /// handle left as it was, when there is none.
    bool toNextSibling();
    /// Byte offset of the element's "<" from the start of its file (a byte
    /// order mark counts), for tools that point authors at an entry; -1 for
    /// an empty handle.
    zt_int32 getOffset() const;

private:
    friend class CXmlFile;
    CXmlElement(const std::shared_ptr<const void> &document, pugi::xml_node_struct *node);

    void forgetCursor() const;

    std::shared_ptr<const void> m_document;  // keeps m_node alive
    pugi::xml_node_struct *m_node;
    // The child element getChild gave last and its index (-1: none), and
    // the number of child elements once counted (-1: not yet).
    mutable pugi::xml_node_struct *m_cursor;
    mutable zt_int32 m_cursorIndex;
    mutable zt_int32 m_childCount;
};

ZT_END_NAMESPACE

#endif
