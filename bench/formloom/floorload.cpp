#include "bench/formloom/floorload.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/object.h"
#include "platform/basalt/ztvariant.h"

#include <pugixml.hpp>

#include <cstring>
#include <vector>

namespace flbench {

namespace {

void walk(pugi::xml_node node, std::uint64_t &checksum)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_element:
            checksum += std::strlen(child.name());
            for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
                checksum += std::strlen(a.name()) + std::strlen(a.value());
            walk(child, checksum);
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            checksum += std::strlen(child.value());
            break;
        default:
            break;
        }
    }
}

bool parseAndWalk(const std::string &path, std::uint64_t &checksum)
{
    pugi::xml_document document;
    if (!document.load_file(path.c_str(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    walk(document, checksum);
    return true;
}

// Makes the objects that file lists, with their parents, properties and
// connections, into objects (by widget index).
void buildFile(const Description &description, const FormFileSpec &file, std::vector<ZT::CObject *> &objects,
               FloorResult &result)
{
    for (int index : file.widgets) {
        const WidgetSpec &widget = description.widgets[static_cast<std::size_t>(index)];
        ZT::CObject *object = ZT::CClassFactory::createClassObject(widget.className.c_str());
        objects[static_cast<std::size_t>(index)] = object;
        if (object == nullptr) {
            ++result.failures;
            continue;
        }
        if (widget.parent >= 0)
            object->setParent(objects[static_cast<std::size_t>(widget.parent)]);
        for (const PropertySpec &p : widget.properties) {
            if (!object->setProperty(p.name.c_str(), ZT::CZTVariant(p.typeId, p.value.c_str())))
                ++result.failures;
        }
    }
    for (int index : file.connections) {
        const ConnectionSpec &c = description.connections[static_cast<std::size_t>(index)];
        if (!ZT::CObject::connect(objects[static_cast<std::size_t>(c.sender)], c.signalArgument.c_str(),
                                  objects[static_cast<std::size_t>(c.receiver)], c.memberArgument.c_str()))
            ++result.failures;
    }
}

void releaseObjects(std::vector<ZT::CObject *> &objects, FloorResult &result)
{
    for (ZT::CObject *&object : objects) {
        if (!ZT::CClassFactory::releaseClassObject(&object, "CObject"))
            ++result.failures;
    }
}

} // namespace

FloorResult floorLoad(const Description &description, const std::string &directory)
{
    FloorResult result;
    if (!parseAndWalk(directory + "/" + kConfigName, result.checksum))
        ++result.failures;
    std::vector<ZT::CObject *> objects(description.widgets.size(), nullptr);
    for (const FormFileSpec &file : description.files) {
        if (!parseAndWalk(directory + "/" + file.fileName, result.checksum))
            ++result.failures;
        buildFile(description, file, objects, result);
    }
    releaseObjects(objects, result);
    return result;
}

FloorResult modelLoad(const Description &description)
{
    FloorResult result;
    std::vector<ZT::CObject *> objects(description.widgets.size(), nullptr);
    for (const FormFileSpec &file : description.files)
        buildFile(description, file, objects, result);
    releaseObjects(objects, result);
    return result;
}

} // namespace flbench
