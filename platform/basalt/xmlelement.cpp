/*
 * Walks pugixml's tree through raw node pointers, wrapping each in a pugi::xml_node for the call.
 * Two helpers skip whatever is not an element, and counting, indexing and sibling steps all go
 * through them. Handles given out share the document pointer, which keeps their nodes alive.
 */
#include "platform/basalt/xmlelement.h"

#include <pugixml.hpp>

#include <cstddef>

ZT_BEGIN_NAMESPACE

namespace {

// The first element at or after node among its siblings.
pugi::xml_node_struct *elementFrom(pugi::xml_node node)
{
    // A null node ends the loop too, so running out of siblings gives NULL.
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node.internal_object();
}

pugi::xml_node_struct *firstElementChild(pugi::xml_node_struct *node)
{
    return node == NULL ? NULL : elementFrom(pugi::xml_node(node).first_child());
}

pugi::xml_node_struct *nextElementSibling(pugi::xml_node_struct *node)
{
    return elementFrom(pugi::xml_node(node).next_sibling());
}

} // namespace

CXmlElement::CXmlElement() : m_node(NULL), m_cursor(NULL), m_cursorIndex(-1), m_childCount(-1) {}

CXmlElement::CXmlElement(const std::shared_ptr<const void> &document, pugi::xml_node_struct *node)
    : m_document(document), m_node(node), m_cursor(NULL), m_cursorIndex(-1), m_childCount(-1)
{
}

CXmlElement::~CXmlElement()
{
}

// Must follow a change of m_node, since cursor and count describe the old node's children. It can
// be const because these fields are a mutable cache.
void CXmlElement::forgetCursor() const
{
    m_cursor = NULL;
    m_cursorIndex = -1;
    m_childCount = -1;
}

bool CXmlElement::isNull() const
{
    return m_node == NULL;
}

CMultiByteString CXmlElement::getName() const
{
    return CMultiByteString(nameView());
}

CMultiByteString CXmlElement::getAttributeString(const zt_char *name) const
{
    return CMultiByteString(attributeView(name));
}

CMultiByteString CXmlElement::getValueString() const
{
    return CMultiByteString(valueView());
}

const zt_char *CXmlElement::nameView() const
{
    // pugixml's null node answers with an empty string, so an empty handle needs no test here.
    return pugi::xml_node(m_node).name();
}

const zt_char *CXmlElement::attributeView(const zt_char *name) const
{
    // Tested here because pugixml's lookup expects a real string.
    if (name == NULL)
        return "";
    return pugi::xml_node(m_node).attribute(name).value();
}

const zt_char *CXmlElement::valueView() const
{
    return pugi::xml_node(m_node).text().get();
}

zt_int32 CXmlElement::getChildCount() const
{
    // Walks the siblings once, on first request; a childless element caches 0, which is not
    // counted again.
    if (m_childCount < 0) {
        zt_int32 count = 0;
        for (pugi::xml_node_struct *c = firstElementChild(m_node); c != NULL; c = nextElementSibling(c))
            ++count;
        m_childCount = count;
    }
    return m_childCount;
}

// Readers take children by rising index: each is one step on from the one
// before, and only a step back starts again from the first.
bool CXmlElement::getChild(zt_int32 index, CXmlElement &child) const
{
    if (index < 0 || m_node == NULL)
        return false;
    // Asking for 0, 1, 2 in turn takes one sibling step each; asking for 3 after 5 restarts at the
    // first child and takes three.
    if (m_cursorIndex < 0 || index < m_cursorIndex) {
        m_cursor = firstElementChild(m_node);
        m_cursorIndex = m_cursor != NULL ? 0 : -1;
        if (m_cursor == NULL)
            return false;
    }
    while (m_cursorIndex < index) {
        pugi::xml_node_struct *next = nextElementSibling(m_cursor);
        // The cursor stays on the last child, so a later request within range still works from
        // there.
        if (next == NULL)
            return false;
        m_cursor = next;
        ++m_cursorIndex;
    }
    // The child may be this very handle (root.getChild(0, root)): take the
    // node before anything of ours is overwritten.
    pugi::xml_node_struct *node = m_cursor;
    if (&child != this)
        child.m_document = m_document;
    child.m_node = node;
    child.forgetCursor();
    return true;
}

bool CXmlElement::getFirstChild(CXmlElement &child) const
{
    pugi::xml_node_struct *first = firstElementChild(m_node);
    if (first == NULL)
        return false;
    if (&child != this)
        child.m_document = m_document;
    child.m_node = first;
    child.forgetCursor();
    return true;
}

// The document pointer stays as it is, since siblings share one document. After the last sibling
// the handle still names that element.
bool CXmlElement::toNextSibling()
{
    if (m_node == NULL)
        return false;
    pugi::xml_node_struct *next = nextElementSibling(m_node);
    if (next == NULL)
        return false;
    m_node = next;
    forgetCursor();
    return true;
}

zt_int32 CXmlElement::getOffset() const
{
    // pugixml counts to the element's name, one byte past its "<".
    const std::ptrdiff_t offset = pugi::xml_node(m_node).offset_debug();
    if (offset < 1)
        return -1;
    // For a file starting with "<a>" pugixml gives 1 and the result is 0; larger offsets saturate
    // at the biggest 32-bit value.
    return offset - 1 > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<zt_int32>(offset - 1);
}

ZT_END_NAMESPACE
