/*
 * Makes a description's objects through the class factory and counts the steps that fail instead
 * of stopping at them. parseAndWalk reads a file only for the cost of it: nothing but the checksum
 * comes out, and buildFile works from the model. Each load keeps one vector of objects with the
 * same indexes as the description's widgets; buildFile fills it file by file, and releaseObjects
 * hands the objects back at the end.
 */
#include "bench/formloom/floorload.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/object.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"
#include "src/navi/formloom/startupflash.h"

#include <pugixml.hpp>

#include <cstring>
#include <vector>

namespace flbench {

namespace {

// Adds up text lengths, so each name and value is read to its end: a file element whose name
// attribute is forms0.xml adds 4 + 4 + 10 = 18. Comments and other node kinds add nothing.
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
// A property's value as the code names it; a resource is made by
// resources (none without them: the property then fails).
bool setPropertyOf(ZT::CObject *object, const PropertySpec &p, ZT::CResManage *resources)
{
    if (p.resourceType < 0)
        return object->setProperty(p.name.c_str(), ZT::CZTVariant(p.typeId, p.value.c_str()));
    if (resources == nullptr)
        return false;
    // Either call may give null, which makes the property fail below. Otherwise the variant
    // carries the pointer and not the text.
    void *pointer = p.resourceType == ZT::CResManage::Image
                        ? static_cast<void *>(resources->findOrMakeImageRes(p.value.c_str()))
                        : resources->parseSpecialStr(p.resourceType, p.value.c_str());
    return pointer != nullptr &&
           object->setProperty(p.name.c_str(), ZT::CZTVariant(static_cast<const void *>(pointer)));
}

// Works in two passes, since a connection may lead to a widget listed after its sender, as from
// button 0 to panel 3. A parent, in contrast, must come before its child or in an earlier file:
// its slot is read while the child is being made, and is still null before its turn.
void buildFile(const Description &description, const FormFileSpec &file, std::vector<ZT::CObject *> &objects,
               FloorResult &result, ZT::CResManage *resources = nullptr)
{
    for (int index : file.widgets) {
        const WidgetSpec &widget = description.widgets[static_cast<std::size_t>(index)];
        ZT::CObject *object = ZT::CClassFactory::createClassObject(widget.className.c_str());
        objects[static_cast<std::size_t>(index)] = object;
        // An object that was not made counts as one failure; its parent and properties are not
        // tried.
        if (object == nullptr) {
            ++result.failures;
            continue;
        }
        if (widget.parent >= 0)
            object->setParent(objects[static_cast<std::size_t>(widget.parent)]);
        for (const PropertySpec &p : widget.properties) {
            if (!setPropertyOf(object, p, resources))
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
    // The loop runs by reference because the factory takes the address of the pointer. Index order
    // is also name order for makeDescription's widgets, as w0009 sorts before w0010.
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
    // Has its full size from the start, since buildFile writes by index and does not grow it.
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

FloorResult screensFloor(const Description &description, const ScreenFloorPlan &plan)
{
    FloorResult result;
    const bool parse = !plan.directory.empty();
    if (parse && !parseAndWalk(plan.directory + "/" + plan.configName, result.checksum))
        ++result.failures;
    // Lives until the function returns, after releaseObjects, so the manager outlasts the widgets
    // that were given its images and special values.
    ZT::CResManage resources(plan.packPath.c_str());
    ZT::CObject *flashObject = nullptr;
    if (plan.flash != nullptr) {
        if (parse && !parseAndWalk(plan.directory + "/" + plan.flashName, result.checksum))
            ++result.failures;
        flashObject = ZT::CClassFactory::createClassObject("CStartupFlash");
        // The class must be checked before the cast to CStartupFlash below. An object of another
        // class counts as a failure and is not shown, but is still released.
        if (flashObject == nullptr || !flashObject->inherits("CStartupFlash")) {
            ++result.failures;
        } else {
            bool set = true;
            // setProperty stands to the left of the &&, so the remaining frames are still given
            // after one was refused. All refusals here and in the next loop count as a single
            // failure.
            for (const std::string &frame : plan.flash->frames)
                set = flashObject->setProperty("images", ZT::CZTVariant(ZT::CZTVariant::String, frame.c_str())) && set;
            const struct {
                const char *name;
                unsigned value;
            } numbers[] = {{"switchtime", plan.flash->switchtime},
                           {"screenWidth", plan.flash->screenWidth},
                           {"screenHeight", plan.flash->screenHeight}};
            for (const auto &number : numbers)
                set = flashObject->setProperty(
                          number.name, ZT::CZTVariant(ZT::CZTVariant::UInt16, std::to_string(number.value).c_str())) &&
                      set;
            if (!set)
                ++result.failures;
            // Runs even when a property was refused, and before the first widget is made.
            static_cast<ZT::CStartupFlash *>(flashObject)->show(&resources);
        }
    }
    std::vector<ZT::CObject *> objects(description.widgets.size(), nullptr);
    for (const FormFileSpec &file : description.files) {
        if (parse && !parseAndWalk(plan.directory + "/" + file.fileName, result.checksum))
            ++result.failures;
        buildFile(description, file, objects, result, &resources);
    }
    // The loader releases by name: "flash" before the widgets.
    if (flashObject != nullptr && !ZT::CClassFactory::releaseClassObject(&flashObject, "CObject"))
        ++result.failures;
    releaseObjects(objects, result);
    return result;
}

} // namespace flbench
