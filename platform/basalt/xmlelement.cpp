#include "platform/basalt/xmlelement.h"

#include <pugixml.hpp>

#include <cstddef>

ZT_BEGIN_NAMESPACE

CXmlElement::CXmlElement()
    : m_node(NULL)
{
}

CXmlElement::CXmlElement(const std::shared_ptr<const void> &document, pugi::xml_node_struct *node)
    : m_document(document), m_node(node)
{
}

CXmlElement::~CXmlElement()
{
}

bool CXmlElement::isNull() const
{
    return m_node == NULL;
}

CMultiByteString CXmlElement::getName() const
{
    return CMultiByteString(pugi::xml_node(m_node).name());
}

CMultiByteString CXmlElement::getAttributeString(const zt_char *name) const
{
    if (name == NULL)
        return CMultiByteString();
    return CMultiByteString(pugi::xml_node(m_node).attribute(name).value());
}

// Readers walk children by index, so the list is made once per handle
// instead of stepping along pugixml's sibling links on every call.
const std::vector<pugi::xml_node_struct *> &CXmlElement::children() const
{
    if (!m_children) {
        m_children = std::make_shared<std::vector<pugi::xml_node_struct *>>();
        for (pugi::xml_node child = pugi::xml_node(m_node).first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                m_children->push_back(child.internal_object());
        }
    }
    return *m_children;
}

zt_int32 CXmlElement::getChildCount() const
{
    return static_cast<zt_int32>(children().size());
}

bool CXmlElement::getChild(zt_int32 index, CXmlElement &child) const
{
    const std::vector<pugi::xml_node_struct *> &list = children();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return false;
    // The child may be this very handle (root.getChild(0, root)): take the
    // node before anything of ours is overwritten.
    pugi::xml_node_struct *node = list[static_cast<std::size_t>(index)];
    std::shared_ptr<const void> document = m_document;
    child.m_document = document;
    child.m_node = node;
    child.m_children.reset();
    return true;
}

CMultiByteString CXmlElement::getValueString() const
{
    return CMultiByteString(pugi::xml_node(m_node).text().get());
}

zt_int32 CXmlElement::getOffset() const
{
    // pugixml counts to the element's name, one byte past its "<".
    const std::ptrdiff_t offset = pugi::xml_node(m_node).offset_debug();
    if (offset < 1)
        return -1;
    return offset - 1 > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<zt_int32>(offset - 1);
}

ZT_END_NAMESPACE
