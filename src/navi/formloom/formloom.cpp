#include "src/navi/formloom/formloom.h"

#include "platform/basalt/contract.h"
#include "platform/basalt/dir.h"
#include "platform/basalt/object.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/descriptionobserver.h"
#include "src/navi/formloom/hmiconfigfile.h"
#include "src/navi/formloom/objectmanager.h"
#include "src/navi/formloom/startupflash.h"
#include "src/navi/formloom/widgetassembly.h"

#include <algorithm>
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

// The image of a compact image number, made and stored in its slot when
// the slot is empty; NULL for a number out of range.
CHMIImage *numberedImage(CResManage *resources, const zt_char *value)
{
    const zt_int32 number = readImageNumber(value);
    if (number < 0 || number > kHighestImageNumber)
        return NULL;
    CHMIImage *image = resources->imageAt(number);
    if (image == NULL) {
        image = new CHMIImage(value, resources);
        // The flash thread may have filled the slot meanwhile: use its image.
        if (!resources->setImageAt(number, image)) {
            delete image;
            image = resources->imageAt(number);
        }
    }
    return image;
}

bool isWidget(CObject *object)
{
    return object != NULL && object->inherits("CWidget");
}

CEntryPlace placeOf(const CMultiByteString &path, const CHMIElement &element)
{
    const CEntryPlace place = {path.getString(), element.getOffset()};
    return place;
}

CFileRecord::Status statusOf(const CXmlFile &file)
{
    switch (file.getStatus()) {
    case CXmlFile::Loaded:
        return CFileRecord::Read;
    case CXmlFile::Missing:
        return CFileRecord::Missing;
    case CXmlFile::Malformed:
        return CFileRecord::Malformed;
    default:
        return CFileRecord::Unreadable;
    }
}

// What a property entry came to, for the observer.
struct PropertyOutcome {
    CPropertyRecord::Outcome outcome = CPropertyRecord::Set;
    zt_int32 resourceType = -1;
    CHMIImage *image = NULL;
};

void tellProperty(IDescriptionObserver *observer, const CEntryPlace *place, const zt_char *name,
                  const zt_char *typeName, const zt_char *value, CObject *target, const PropertyOutcome &result)
{
    if (observer == NULL || place == NULL)
        return;
    const CPropertyRecord record = {*place,      name, typeName, value, target, result.outcome, result.resourceType,
                                    result.image};
    observer->propertyEntry(record);
}

} // namespace

Formloom::Formloom(const CMultiByteString &path)
    : activeForm(NULL), imageRes(NULL), flashRes(NULL), objects(new CObjectManager), configPath(path), m_observer(NULL)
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

bool Formloom::reportFile(const CMultiByteString &path, zt_int32 kind, const CXmlFile &file)
{
    if (m_observer != NULL) {
        const CFileRecord record = {path.getString(),
                                    static_cast<DescriptionFileKind>(kind),
                                    false,
                                    statusOf(file),
                                    file.getErrorOffset(),
                                    file.getErrorText(),
                                    "",
                                    file.getReadSize(),
                                    file.grewWhileRead()};
        m_observer->fileRead(record);
    }
    return file.isLoaded();
}

void Formloom::notePassed(const CMultiByteString &path, const CHMIElement &element, zt_int32 context)
{
    if (m_observer == NULL)
        return;
    const CMultiByteString name = element.getName();
    const CPassedRecord record = {placeOf(path, element), static_cast<CPassedRecord::Context>(context),
                                  name.getString()};
    m_observer->passedOver(record);
}

void Formloom::openImagePacket(const CEntryPlace &place, const CMultiByteString &name)
{
    const CMultiByteString packet = CDir::currentPath() + "res" + "\\" + name;
    const bool made = imageRes == NULL;
    if (made)
        imageRes = new CResManage(packet.getString());
    if (m_observer != NULL) {
        const CConfigurationRecord record = {
            place, made ? CConfigurationRecord::ImagePacket : CConfigurationRecord::UnusedPacket, name.getString(),
            packet.getString(), made ? imageRes : NULL};
        m_observer->configurationEntry(record);
    }
}

bool Formloom::load()
{
    const CMultiByteString directory = directoryOf(configPath);
    CHMIConfigFile file(configPath);
    // A configuration that does not parse is a failed load, not an empty one.
    if (!reportFile(configPath, ConfigurationFile, file))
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
        CEntryPlace place = {"", -1};
        if (m_observer != NULL)
            place = placeOf(configPath, entry);
        if (kind == "imagepacket") {
            openImagePacket(place, name);
        } else if (kind == "flash" || kind == "file") {
            const bool flash = kind == "flash";
            const CMultiByteString path = directory + name;
            if (m_observer != NULL) {
                const CConfigurationRecord record = {place,
                                                     flash ? CConfigurationRecord::Flash : CConfigurationRecord::Form,
                                                     name.getString(), path.getString(), NULL};
                m_observer->configurationEntry(record);
            }
            result = (flash ? loadFlash(path) : loadForms(path)) && result;
        } else {
            notePassed(configPath, entry, CPassedRecord::ConfigurationRoot);
        }
    }
    return result;
}

bool Formloom::loadFlash(const CMultiByteString &path)
{
    CHMIConfigFile file(path);
    if (!reportFile(path, FlashFile, file))
        return false;
    // A flash plays the frames of this description: one made by an earlier
    // load is found again with the images it was given then.
    std::vector<CStartupFlash *> emptied;
    const CHMIElement root = file.getRoot();
    const zt_int32 count = root.getChildCount();
    for (zt_int32 i = 0; i < count; ++i) {
        CHMIElement entry;
        if (!root.getChild(i, entry))
            return false;
        if (entry.getName() != "widget") {
            notePassed(path, entry, CPassedRecord::FlashRoot);
            continue;
        }
        const CMultiByteString name = entry.attribute("name");
        const CMultiByteString className = entry.attribute("class");
        const bool existed = m_observer != NULL && objects->findObject(name) != NULL;
        CObject *object = objects->createObject(name, className);
        if (m_observer != NULL) {
            const CWidgetRecord record = {placeOf(path, entry),
                                          FlashFile,
                                          name.getString(),
                                          className.getString(),
                                          "",
                                          "",
                                          object == NULL ? CWidgetRecord::NotMade
                                          : existed      ? CWidgetRecord::Found
                                                         : CWidgetRecord::Made,
                                          object,
                                          NULL,
                                          false,
                                          -1};
            m_observer->widgetEntry(record);
        }
        if (object == NULL)
            return false;
        if (object->inherits("CStartupFlash")) {
            CStartupFlash *flash = static_cast<CStartupFlash *>(object);
            if (std::find(emptied.begin(), emptied.end(), flash) == emptied.end()) {
                flash->images.clear();
                emptied.push_back(flash);
            }
        }
        const zt_int32 children = entry.getChildCount();
        for (zt_int32 c = 0; c < children; ++c) {
            CHMIElement child;
            if (!entry.getChild(c, child))
                return false;
            if (child.getName() == "property")
                readProperty(path, child, object);
            else
                notePassed(path, child, CPassedRecord::FlashWidget);
        }
        // An application may have registered another producer under the name.
        if (className == "CStartupFlash" && object->inherits("CStartupFlash") &&
            (m_observer == NULL || m_observer->playFlash()))
            static_cast<CStartupFlash *>(object)->show(imageRes);
    }
    return true;
}

bool Formloom::loadForms(const CMultiByteString &path)
{
    CHMIConfigFile file(path);
    if (!reportFile(path, FormFile, file))
        return false;
    const CHMIElement root = file.getRoot();
    const zt_int32 count = root.getChildCount();
    for (zt_int32 i = 0; i < count; ++i) {
        CHMIElement entry;
        if (!root.getChild(i, entry))
            return false;
        const CMultiByteString kind = entry.getName();
        if (kind == "widget") {
            if (!readWidget(path, entry))
                return false;
        } else if (kind == "connection") {
            readConnection(path, entry);
        } else {
            notePassed(path, entry, CPassedRecord::FormRoot);
        }
    }
    return true;
}

bool Formloom::readWidget(const CMultiByteString &path, const CHMIElement &entry)
{
    const CMultiByteString name = entry.attribute("name");
    const CMultiByteString className = entry.attribute("class");
    const bool existed = m_observer != NULL && objects->findObject(name) != NULL;
    CObject *object = objects->createObject(name, className);
    const CMultiByteString parentName = entry.attribute("parent");
    CObject *parent = NULL;
    bool active = false;
    if (object != NULL) {
        if (parentName.isEmpty()) {
            // Only a widget can be shown as the active form.
            active = isActiveValue(entry.attribute("active")) && isWidget(object);
            if (active)
                activeForm = static_cast<CWidget *>(object);
        } else {
            parent = objects->findObject(parentName);
            if (parent != NULL)
                object->setParent(parent);
        }
    }
    if (m_observer != NULL) {
        const CMultiByteString activeText = entry.attribute("active");
        CWidgetRecord::Outcome outcome = existed ? CWidgetRecord::Found : CWidgetRecord::Made;
        if (object == NULL)
            outcome = CWidgetRecord::NotMade;
        else if (!parentName.isEmpty() && parent == NULL)
            outcome = CWidgetRecord::ParentMissing;
        const CWidgetRecord record = {placeOf(path, entry),
                                      FormFile,
                                      name.getString(),
                                      className.getString(),
                                      parentName.getString(),
                                      activeText.getString(),
                                      outcome,
                                      object,
                                      parent,
                                      active,
                                      -1};
        m_observer->widgetEntry(record);
    }
    if (object == NULL || (!parentName.isEmpty() && parent == NULL))
        return false;
    zt_int32 blocks = 0;
    const zt_int32 children = entry.getChildCount();
    for (zt_int32 c = 0; c < children; ++c) {
        CHMIElement child;
        if (!entry.getChild(c, child))
            return false;
        const CMultiByteString kind = child.getName();
        if (kind == "property") {
            readProperty(path, child, object);
        } else if (kind == "widget") {
            applyChildBlock(path, object, blocks, child);
            ++blocks;
        } else {
            applyContainerEntry(path, object, className, child);
        }
    }
    return true;
}

void Formloom::readProperty(const CMultiByteString &path, const CHMIElement &element, CObject *target)
{
    const CMultiByteString type = element.attribute("class");
    const CMultiByteString property = element.attribute("name");
    const CMultiByteString value = element.getValueString();
    CEntryPlace place = {"", -1};
    if (m_observer != NULL)
        place = placeOf(path, element);
    if (!type.isEmpty() && !property.isEmpty()) {
        applyPropertyAt(m_observer != NULL ? &place : NULL, ImagesByName, property.getString(), type.getString(),
                        value.getString(), target);
        return;
    }
    PropertyOutcome skipped;
    skipped.outcome = CPropertyRecord::Skipped;
    tellProperty(m_observer, &place, property.getString(), type.getString(), value.getString(), target, skipped);
}

void Formloom::applyChildBlock(const CMultiByteString &path, CObject *object, zt_int32 position,
                               const CHMIElement &block)
{
    // A block past the object's own child widgets, or under an object that
    // is no widget, addresses nothing and is skipped.
    CWidget *target = childWidgetAt(object, position);
    if (m_observer != NULL) {
        const CChildBlockRecord record = {placeOf(path, block), object, position, target};
        m_observer->childBlock(record);
    }
    if (target == NULL)
        return;
    const zt_int32 count = block.getChildCount();
    for (zt_int32 i = 0; i < count; ++i) {
        CHMIElement child;
        if (!block.getChild(i, child))
            return;
        if (child.getName() == "property")
            readProperty(path, child, target);
        else
            notePassed(path, child, CPassedRecord::ChildBlock);
    }
}

void Formloom::applyContainerEntry(const CMultiByteString &path, CObject *object, const CMultiByteString &className,
                                   const CHMIElement &entry)
{
    const CMultiByteString kind = entry.getName();
    CContainerRecord record = {{"", -1},
                               CContainerRecord::Content,
                               className.getString(),
                               object,
                               {"", ""},
                               {NULL, NULL},
                               "",
                               CContainerRecord::Ignored,
                               false};
    // The texts the record points at live to the end of the call.
    CMultiByteString first;
    CMultiByteString second;
    CMultiByteString extra;
    bool done = false;
    bool handled = true;
    if (className == "CScrollBar" && kind == "content") {
        first = entry.attribute("name");
        record.objects[0] = objects->findObject(first);
        done = setScrollContent(object, record.objects[0]);
    } else if (className == "CButtonGroup" && kind == "button") {
        first = entry.attribute("name");
        record.kind = CContainerRecord::Button;
        record.objects[0] = objects->findObject(first);
        done = addGroupButton(object, record.objects[0]);
    } else if (className == "CTabControl" && kind == "page") {
        first = entry.attribute("button");
        second = entry.attribute("panel");
        extra = entry.attribute("active");
        record.kind = CContainerRecord::Page;
        record.objects[1] = objects->findObject(second);
        record.objects[0] = objects->findObject(first);
        done = addTabPage(object, record.objects[0], record.objects[1]);
        if (extra == "1")
            record.extraDone = setActiveTabPage(object, record.objects[1]);
    } else if (className == "CTabControl" && kind == "deco") {
        first = entry.attribute("panel");
        second = entry.attribute("widget");
        record.kind = CContainerRecord::Deco;
        record.objects[0] = objects->findObject(first);
        record.objects[1] = objects->findObject(second);
        done = addTabDecoration(object, record.objects[0], record.objects[1]);
    } else if (className == "CMapPanel" && kind == "map") {
        first = entry.attribute("name");
        extra = entry.attribute("class");
        record.kind = CContainerRecord::Map;
        CObject *map = objects->findObject(first);
        if (map == NULL) {
            map = objects->createObject(first, extra);
            record.extraDone = map != NULL;
        }
        record.objects[0] = map;
        done = setPanelMap(object, map);
    } else {
        handled = false;
    }
    if (m_observer == NULL)
        return;
    record.place = placeOf(path, entry);
    if (!handled) {
        // A container entry under a class that reads no such entries, or
        // an element no widget entry reads.
        static const char *const kinds[] = {"content", "button", "page", "deco", "map"};
        for (zt_int32 k = 0; k < 5; ++k) {
            if (kind == kinds[k]) {
                record.kind = static_cast<CContainerRecord::Kind>(k);
                m_observer->containerEntry(record);
                return;
            }
        }
        notePassed(path, entry, CPassedRecord::WidgetBody);
        return;
    }
    record.references[0] = first.getString();
    record.references[1] = second.getString();
    record.extra = extra.getString();
    record.outcome = done ? CContainerRecord::Done : CContainerRecord::Refused;
    m_observer->containerEntry(record);
}

void Formloom::readConnection(const CMultiByteString &path, const CHMIElement &entry)
{
    CHMIElement items[4];
    zt_int32 found = 0;
    while (found < 4 && entry.getChild(found, items[found]))
        ++found;
    const CMultiByteString texts[4] = {items[0].getValueString(), items[1].getValueString(), items[2].getValueString(),
                                       items[3].getValueString()};
    const CMultiByteString memberKind = items[3].getName();
    CConnectionRecord record = {{"", -1},
                                texts[0].getString(),
                                texts[1].getString(),
                                texts[2].getString(),
                                memberKind.getString(),
                                texts[3].getString(),
                                NULL,
                                NULL,
                                CConnectionRecord::Incomplete,
                                found};
    const zt_char *prefix = NULL;
    if (found < 4)
        record.outcome = CConnectionRecord::Incomplete;
    else if (memberKind == "signal")
        prefix = "0";
    else if (memberKind == "channel")
        prefix = "1";
    else
        record.outcome = CConnectionRecord::NoKind;
    if (prefix != NULL) {
        CObject *sender = objects->findObject(texts[0]);
        CObject *receiver = objects->findObject(texts[2]);
        const CMultiByteString signal = CMultiByteString("0") + texts[1];
        const CMultiByteString member = CMultiByteString(prefix) + texts[3];
        const bool made = CObject::connect(sender, signal.getString(), receiver, member.getString());
        record.senderObject = sender;
        record.receiverObject = receiver;
        record.outcome = made ? CConnectionRecord::Connected : CConnectionRecord::Refused;
    }
    if (m_observer != NULL) {
        record.place = placeOf(path, entry);
        m_observer->connectionEntry(record);
    }
}

void Formloom::applyProperty(const CMultiByteString &name, const CMultiByteString &typeName,
                             const CMultiByteString &value, CObject *target)
{
    applyPropertyAt(NULL, ImagesByName, name.getString(), typeName.getString(), value.getString(), target);
}

void Formloom::applyPropertyEx(const zt_char *name, const zt_char *typeName, const zt_char *value,
                               CObject *target)
{
    if (name == NULL || typeName == NULL || value == NULL)
        return;
    applyPropertyAt(NULL, ImagesByNumber, name, typeName, value, target);
}

void Formloom::applyPropertyAt(const CEntryPlace *place, ImageLookup lookup, const zt_char *name,
                               const zt_char *typeName, const zt_char *value, CObject *target)
{
    PropertyOutcome result;
    const auto tell = [&]() { tellProperty(m_observer, place, name, typeName, value, target, result); };
    if (target == NULL) {
        result.outcome = CPropertyRecord::NoTarget;
        tell();
        return;
    }
    const zt_int32 plainType = CZTVariant::metaTypeForName(typeName);
    if (plainType != -1) {
        const bool set = target->setProperty(name, CZTVariant(plainType, value));
        result.outcome = set ? CPropertyRecord::Set : CPropertyRecord::Refused;
        tell();
        return;
    }
    const zt_int32 resourceType = CResManage::metaTypeForName(typeName);
    result.resourceType = resourceType;
    // Images and special values need a packet's resource manager.
    if (imageRes == NULL) {
        result.outcome =
            resourceType == CResManage::Unknown ? CPropertyRecord::UnknownType : CPropertyRecord::NoImagePacket;
        tell();
        return;
    }
    void *pointer = NULL;
    if (resourceType != CResManage::Image) {
        pointer = imageRes->parseSpecialStr(resourceType, value);
    } else {
        CHMIImage *image =
            lookup == ImagesByName ? imageRes->findOrMakeImageRes(value) : numberedImage(imageRes, value);
        // Only a number out of range names no image.
        if (image == NULL) {
            result.outcome = CPropertyRecord::ImageNumberOutOfRange;
            tell();
            return;
        }
        pointer = image;
        result.image = image;
    }
    // A malformed special value sets nothing.
    if (pointer == NULL) {
        result.outcome =
            resourceType == CResManage::Unknown ? CPropertyRecord::UnknownType : CPropertyRecord::Malformed;
        tell();
        return;
    }
    const bool set = target->setProperty(name, CZTVariant(static_cast<const void *>(pointer)));
    result.outcome = set ? CPropertyRecord::Set : CPropertyRecord::Refused;
    tell();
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
