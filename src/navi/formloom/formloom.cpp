#include "src/navi/formloom/formloom.h"

#include "platform/basalt/contract.h"
#include "platform/basalt/dir.h"
#include "platform/basalt/object.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/hmiconfigfile.h"
#include "src/navi/formloom/objectmanager.h"
#include "src/navi/formloom/startupflash.h"
#include "src/navi/formloom/widgetassembly.h"

#include <cstdlib>

ZT_BEGIN_NAMESPACE

namespace {

// Image numbers of the compact syntax run from 0 to this.
const zt_int32 kHighestImageNumber = 200;

// The atoi reading of a compact image number, saturated so that an
// over-long number cannot overflow.
zt_int32 readImageNumber(const zt_char *text)
{
    return CObjectManager::readId(text);
}

bool isWidget(CObject *object)
{
    return object != NULL && object->inherits("CWidget");
}

} // namespace

Formloom::Formloom(const CMultiByteString &path)
    : activeForm(NULL), imageRes(NULL), flashRes(NULL), objects(new CObjectManager), configPath(path)
{
    ZT_ASSERT(!path.isEmpty(), "configuration path cannot be empty!");
}

Formloom::~Formloom()
{
    delete objects;
    objects = NULL;
    delete imageRes;
    imageRes = NULL;
    delete flashRes;
    flashRes = NULL;
}

CMultiByteString Formloom::directoryOf(const CMultiByteString &path)
{
    const zt_int32 last = path.getLength() - 1;
    zt_int32 separator = path.find("\\", last, false);
#if !defined(_WIN32)
    const zt_int32 slash = path.find("/", last, false);
    if (slash > separator)
        separator = slash;
#endif
    if (separator < 0)
        return CMultiByteString();
    return path.subString(0, separator + 1);
}

bool Formloom::isActiveValue(const CMultiByteString &value)
{
    return value == "1" || value == "true" || value == "TRUE";
}

void Formloom::openImagePacket(const CMultiByteString &name)
{
    if (imageRes != NULL)
        return;
    const CMultiByteString packet = CDir::currentPath() + "res" + "\\" + name;
    imageRes = new CResManage(packet.getString());
}

bool Formloom::load()
{
    const CMultiByteString directory = directoryOf(configPath);
    CHMIConfigFile file(configPath);
    // A configuration that does not parse is a failed load, not an empty one.
    if (!file.isLoaded())
        return false;
    const CHMIElement root = file.getRoot();
    bool result = true;
    const zt_int32 count = root.getChildCount();
    for (zt_int32 i = 0; i < count; ++i) {
        CHMIElement entry;
        if (!root.getChild(i, entry))
            return false;
        const CMultiByteString kind = entry.getName();
        const CMultiByteString name = entry.attribute("name");
        if (kind == "imagepacket") {
            openImagePacket(name);
        } else if (kind == "flash") {
            result = loadFlash(directory + name) && result;
        } else if (kind == "file") {
            result = loadForms(directory + name) && result;
        }
    }
    return result;
}

bool Formloom::loadFlash(const CMultiByteString &path)
{
    CHMIConfigFile file(path);
    if (!file.isLoaded())
        return false;
    const CHMIElement root = file.getRoot();
    const zt_int32 count = root.getChildCount();
    for (zt_int32 i = 0; i < count; ++i) {
        CHMIElement entry;
        if (!root.getChild(i, entry))
            return false;
        if (entry.getName() != "widget")
            continue;
        const CMultiByteString className = entry.attribute("class");
        CObject *object = objects->createObject(entry.attribute("name"), className);
        if (object == NULL)
            return false;
        const zt_int32 children = entry.getChildCount();
        for (zt_int32 c = 0; c < children; ++c) {
            CHMIElement child;
            if (!entry.getChild(c, child))
                return false;
            const CMultiByteString type = child.attribute("class");
            const CMultiByteString property = child.attribute("name");
            if (child.getName() == "property" && !type.isEmpty() && !property.isEmpty())
                applyProperty(property, type, child.getValueString(), object);
        }
        // An application may have registered another producer under the name.
        if (className == "CStartupFlash" && object->inherits("CStartupFlash"))
            static_cast<CStartupFlash *>(object)->show(imageRes);
    }
    return true;
}

bool Formloom::loadForms(const CMultiByteString &path)
{
    CHMIConfigFile file(path);
    if (!file.isLoaded())
        return false;
    const CHMIElement root = file.getRoot();
    const zt_int32 count = root.getChildCount();
    for (zt_int32 i = 0; i < count; ++i) {
        CHMIElement entry;
        if (!root.getChild(i, entry))
            return false;
        const CMultiByteString kind = entry.getName();
        if (kind == "widget") {
            if (!readWidget(entry))
                return false;
        } else if (kind == "connection") {
            readConnection(entry);
        }
    }
    return true;
}

bool Formloom::readWidget(const CHMIElement &entry)
{
    const CMultiByteString className = entry.attribute("class");
    CObject *object = objects->createObject(entry.attribute("name"), className);
    if (object == NULL)
        return false;
    const CMultiByteString parentName = entry.attribute("parent");
    if (parentName.isEmpty()) {
        // Only a widget can be shown as the active form.
        if (isActiveValue(entry.attribute("active")) && isWidget(object))
            activeForm = static_cast<CWidget *>(object);
    } else {
        CObject *parent = objects->findObject(parentName);
        if (parent == NULL)
            return false;
        object->setParent(parent);
    }
    zt_int32 blocks = 0;
    const zt_int32 children = entry.getChildCount();
    for (zt_int32 c = 0; c < children; ++c) {
        CHMIElement child;
        if (!entry.getChild(c, child))
            return false;
        const CMultiByteString kind = child.getName();
        if (kind == "property") {
            const CMultiByteString type = child.attribute("class");
            const CMultiByteString property = child.attribute("name");
            if (!type.isEmpty() && !property.isEmpty())
                applyProperty(property, type, child.getValueString(), object);
        } else if (kind == "widget") {
            applyChildBlock(object, blocks, child);
            ++blocks;
        } else {
            applyContainerEntry(object, className, child);
        }
    }
    return true;
}

void Formloom::applyChildBlock(CObject *object, zt_int32 position, const CHMIElement &block)
{
    // A block past the object's own child widgets, or under an object that
    // is no widget, addresses nothing and is skipped.
    CWidget *target = childWidgetAt(object, position);
    if (target == NULL)
        return;
    const zt_int32 count = block.getChildCount();
    for (zt_int32 i = 0; i < count; ++i) {
        CHMIElement child;
        if (!block.getChild(i, child))
            return;
        const CMultiByteString type = child.attribute("class");
        const CMultiByteString property = child.attribute("name");
        if (child.getName() == "property" && !type.isEmpty() && !property.isEmpty())
            applyProperty(property, type, child.getValueString(), target);
    }
}

void Formloom::applyContainerEntry(CObject *object, const CMultiByteString &className, const CHMIElement &entry)
{
    const CMultiByteString kind = entry.getName();
    if (className == "CScrollBar") {
        if (kind == "content")
            setScrollContent(object, objects->findObject(entry.attribute("name")));
    } else if (className == "CButtonGroup") {
        if (kind == "button")
            addGroupButton(object, objects->findObject(entry.attribute("name")));
    } else if (className == "CTabControl") {
        if (kind == "page") {
            CObject *panel = objects->findObject(entry.attribute("panel"));
            addTabPage(object, objects->findObject(entry.attribute("button")), panel);
            if (entry.attribute("active") == "1")
                setActiveTabPage(object, panel);
        } else if (kind == "deco") {
            addTabDecoration(object, objects->findObject(entry.attribute("panel")),
                             objects->findObject(entry.attribute("widget")));
        }
    } else if (className == "CMapPanel") {
        if (kind == "map") {
            const CMultiByteString mapName = entry.attribute("name");
            CObject *map = objects->findObject(mapName);
            if (map == NULL)
                map = objects->createObject(mapName, entry.attribute("class"));
            setPanelMap(object, map);
        }
    }
}

void Formloom::readConnection(const CHMIElement &entry)
{
    CHMIElement items[4];
    for (zt_int32 i = 0; i < 4; ++i) {
        if (!entry.getChild(i, items[i]))
            return;
    }
    const CMultiByteString memberKind = items[3].getName();
    const zt_char *prefix = NULL;
    if (memberKind == "signal")
        prefix = "0";
    else if (memberKind == "channel")
        prefix = "1";
    else
        return;
    CObject *sender = objects->findObject(items[0].getValueString());
    CObject *receiver = objects->findObject(items[2].getValueString());
    const CMultiByteString signal = CMultiByteString("0") + items[1].getValueString();
    const CMultiByteString member = CMultiByteString(prefix) + items[3].getValueString();
    CObject::connect(sender, signal.getString(), receiver, member.getString());
}

void Formloom::applyProperty(const CMultiByteString &name, const CMultiByteString &typeName,
                             const CMultiByteString &value, CObject *target)
{
    if (target == NULL)
        return;
    const zt_int32 plainType = CZTVariant::metaTypeForName(typeName.getString());
    if (plainType != -1) {
        target->setProperty(name.getString(), CZTVariant(plainType, value.getString()));
        return;
    }
    // Images and special values need a packet's resource manager.
    if (imageRes == NULL)
        return;
    const zt_int32 resourceType = CResManage::metaTypeForName(typeName.getString());
    void *pointer = NULL;
    if (resourceType != CResManage::Image) {
        pointer = imageRes->parseSpecialStr(resourceType, value.getString());
    } else {
        CHMIImage *image = imageRes->findImageRes(value);
        if (image == NULL) {
            image = new CHMIImage(value.getString(), imageRes);
            // Another thread may have registered the name meanwhile: use its image.
            if (!imageRes->registerImageRes(value, image)) {
                delete image;
                image = imageRes->findImageRes(value);
            }
        }
        pointer = image;
    }
    // A malformed special value sets nothing.
    if (pointer == NULL)
        return;
    target->setProperty(name.getString(), CZTVariant(static_cast<const void *>(pointer)));
}

void Formloom::applyPropertyEx(const zt_char *name, const zt_char *typeName, const zt_char *value,
                               CObject *target)
{
    if (target == NULL || name == NULL || typeName == NULL || value == NULL)
        return;
    const zt_int32 plainType = CZTVariant::metaTypeForName(typeName);
    if (plainType != -1) {
        target->setProperty(name, CZTVariant(plainType, value));
        return;
    }
    if (imageRes == NULL)
        return;
    const zt_int32 resourceType = CResManage::metaTypeForName(typeName);
    void *pointer = NULL;
    if (resourceType != CResManage::Image) {
        pointer = imageRes->parseSpecialStr(resourceType, value);
    } else {
        const zt_int32 number = readImageNumber(value);
        if (number < 0 || number > kHighestImageNumber)
            return;
        CHMIImage *image = imageRes->imageAt(number);
        if (image == NULL) {
            image = new CHMIImage(value, imageRes);
            // The flash thread may have filled the slot meanwhile: use its image.
            if (!imageRes->setImageAt(number, image)) {
                delete image;
                image = imageRes->imageAt(number);
            }
        }
        pointer = image;
    }
    if (pointer == NULL)
        return;
    target->setProperty(name, CZTVariant(static_cast<const void *>(pointer)));
}

void Formloom::registerEntity(const CMultiByteString &name, CObject *object)
{
    objects->registerObject(name, object);
}

void Formloom::registerEntityEx(const CMultiByteString &name, CObject *object)
{
    objects->appendObject(name, object);
}

ZT_END_NAMESPACE
