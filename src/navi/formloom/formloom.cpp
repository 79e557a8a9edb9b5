/*
 * Builds objects from XML descriptions. The configuration is walked in order, and each flash or
 * form file it names is read at once, so an entry can rely on what earlier entries made. Objects
 * are made and found by name through one CObjectManager, which parents, containers and connections
 * all refer to. Properties are converted by type name, and images and special values come from the
 * resource manager of the image packet. An optional observer gets a record of each step; apart
 * from deciding whether a flash plays, it does not change what is built.
 */
#include "src/navi/formloom/formloom.h"

#include "platform/basalt/contract.h"
#include "platform/basalt/dir.h"
#include "platform/basalt/object.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/descriptionfiles.h"
#include "src/navi/formloom/descriptionobserver.h"
#include "src/navi/formloom/hmiconfigfile.h"
#include "src/navi/formloom/objectmanager.h"
#include "src/navi/formloom/startupflash.h"
#include "src/navi/formloom/typenamememo.h"
#include "src/navi/formloom/widgetassembly.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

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
    // Tested before any slot is touched: 200 is the last number taken, while 201 and -1 give NULL,
    // which applyPropertyWith reports as ImageNumberOutOfRange.
    if (number < 0 || number > kHighestImageNumber)
        return NULL;
    CHMIImage *image = resources->imageAt(number);
    if (image == NULL) {
        image = new CHMIImage(value, resources);
        // The flash thread may have filled the slot meanwhile: use its image.
        if (!resources->setImageAt(number, image)) {
            // The slot refused this image, so it still belongs to this function. After a
            // successful setImageAt it must not be deleted here.
            delete image;
            image = resources->imageAt(number);
        }
    }
    return image;
}

bool isWidget(CObject *object)
{
    // readWidget relies on this test before it casts an object to CWidget for activeForm.
    return object != NULL && object->inherits("CWidget");
}

// The container entry an XML element of a widget entry is; NULL for none.
const CContainerEntryForm *containerEntryOfElement(const zt_char *element)
{
    for (const CContainerEntryForm &form : kContainerEntryForms) {
        // An exact match, case included: "page" finds its form, "Page" finds none and counts as an
        // element no widget entry reads.
        if (std::strcmp(element, form.element) == 0)
            return &form;
    }
    return NULL;
}

bool isNamed(const CHMIElement &element, const zt_char *name)
{
    return std::strcmp(element.nameView(), name) == 0;
}

CEntryPlace placeOf(const CMultiByteString &path, const CHMIElement &element)
{
    // The place borrows the characters of path, so path has to outlive every use of the place.
    const CEntryPlace place = {path.getString(), element.getOffset()};
    return place;
}

CFileRecord::Status statusOf(const CXmlFile &file)
{
    // Any status other than the three named here is reported as Unreadable.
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

} // namespace

// Only keeps the path; no file is read before load. The resource managers start as NULL, and
// imageRes is made when the first image packet entry is met. Descriptions come from the disk until
// setDescriptionFiles says otherwise.
Formloom::Formloom(const CMultiByteString &path)
    : activeForm(NULL), imageRes(NULL), flashRes(NULL), objects(new CObjectManager), configPath(path), m_observer(NULL),
      m_files(&CDescriptionFiles::disk()), m_readsPastStops(false), m_inLoadEx(false), m_readerTypes(NULL)
{
    ZT_ASSERT(!path.isEmpty(), "configuration path cannot be empty!");
}

Formloom::~Formloom()
{
    // The objects go first: their properties were given pointers to images and parsed values
    // obtained from imageRes, so the managers have to outlast them.
    delete objects;
    objects = NULL;
    delete imageRes;
    imageRes = NULL;
    delete flashRes;
    flashRes = NULL;
}

void Formloom::setDescriptionFiles(const IDescriptionFiles *files)
{
    // NULL goes back to the disk, so m_files is never NULL and the readers use it untested. The
    // object passed in is not deleted here: its owner must keep it alive for as long as this
    // loader reads.
    m_files = files != NULL ? files : &CDescriptionFiles::disk();
}

CMultiByteString Formloom::directoryOf(const CMultiByteString &path)
{
    // The result keeps its separator so that a file name can be appended directly: "conf\main.xml"
    // has its separator at 4 and gives "conf\", while "main.xml" has none and gives an empty
    // directory.
    const zt_int32 last = path.getLength() - 1;
    zt_int32 separator = path.find("\\", last, false);
#if !defined(_WIN32)
    // Here both separators count and the later one wins: in "a\b/c.xml" they stand at 1 and 3, so
    // the directory is "a\b/".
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
    return isActiveValue(value.getString());
}

bool Formloom::isActiveValue(const zt_char *value)
{
    // Only these three spellings count. "True", "yes" or "1" with a space around it leave the
    // widget inactive, as does NULL.
    return value != NULL &&
           (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0 || std::strcmp(value, "TRUE") == 0);
}

bool Formloom::reportFile(const CMultiByteString &path, zt_int32 kind, const CXmlFile &file)
{
    // A failed read is reported as well, before the caller gives up on it, so the observer learns
    // why a file contributed nothing.
    if (m_observer != NULL) {
        CFileRecord record;
        record.path = path.getString();
        record.kind = static_cast<DescriptionFileKind>(kind);
        record.compact = false;
        record.status = statusOf(file);
        record.errorOffset = file.getErrorOffset();
        record.errorText = file.getErrorText();
        record.text = "";
        record.length = file.getReadSize();
        record.cut = file.grewWhileRead();
        m_observer->fileRead(record);
    }
    // The answer is the same with and without an observer, so callers use this one call both to
    // report the file and to decide whether to go on.
    return file.isLoaded();
}

void Formloom::notePassed(const CMultiByteString &path, const CHMIElement &element, zt_int32 context)
{
    if (m_observer == NULL)
        return;
    // The record points into this copy, which therefore has to stay in scope until passedOver
    // returns.
    const CMultiByteString name = element.getName();
    const CPassedRecord record = {placeOf(path, element), static_cast<CPassedRecord::Context>(context),
                                  name.getString()};
    m_observer->passedOver(record);
}

void Formloom::openImagePacket(const CMultiByteString &path, const CHMIElement &entry, const CMultiByteString &name)
{
    // The packet is looked for in the res folder under CDir::currentPath(), whereas flash and form
    // files are taken from the configuration's own directory.
    const CMultiByteString packet = CDir::currentPath() + "res" + "\\" + name;
    // The first packet stays. A later entry, or a second load, keeps the manager there is and is
    // reported as UnusedPacket without resources. Replacing it would pull images from under
    // objects that already have them.
    const bool made = imageRes == NULL;
    if (made)
        imageRes = new CResManage(packet.getString());
    if (m_observer != NULL)
        noteConfiguration(placeOf(path, entry),
                          made ? CConfigurationRecord::ImagePacket : CConfigurationRecord::UnusedPacket,
                          name.getString(), packet, made ? imageRes : NULL);
}

bool Formloom::load()
{
    // Names left out by an earlier load must not hold back widgets of this one.
    m_leftOut.clear();
    const CMultiByteString directory = directoryOf(configPath);
    const CHMIConfigFile file = m_files->readXml(configPath);
    // A configuration that does not parse is a failed load, not an empty one.
    if (!reportFile(configPath, ConfigurationFile, file))
        return false;
    const CHMIElement root = file.getRoot();
    bool result = true;
    const zt_int32 count = root.getChildCount();
    for (zt_int32 i = 0; i < count; ++i) {
        CHMIElement entry;
        // An entry that cannot be fetched ends the load at once, unlike a file that fails, after
        // which the walk goes on.
        if (!root.getChild(i, entry))
            return false;
        const CMultiByteString kind = entry.getName();
        const CMultiByteString name = entry.attribute("name");
        if (kind == "imagepacket") {
            // Has to stand before the files that use images: as long as imageRes is NULL, their
            // image and special values are not set and come back as NoImagePacket.
            openImagePacket(configPath, entry, name);
        } else if (kind == "flash" || kind == "file") {
            const bool flash = kind == "flash";
            const CMultiByteString path = directory + name;
            if (m_observer != NULL)
                noteConfiguration(placeOf(configPath, entry),
                                  flash ? CConfigurationRecord::Flash : CConfigurationRecord::Form, name.getString(),
                                  path, NULL);
            // The file is loaded before result is looked at, so one that fails does not keep the
            // later ones from loading, yet the overall answer stays false. With the operands
            // swapped, every file after a failure would be skipped.
            result = (flash ? loadFlash(path) : loadForms(path)) && result;
        } else {
            notePassed(configPath, entry, CPassedRecord::ConfigurationRoot);
        }
    }
    return result;
}

bool Formloom::loadFlash(const CMultiByteString &path)
{
    const CHMIConfigFile file = m_files->readXml(path);
    if (!reportFile(path, FlashFile, file))
        return false;
    // A flash plays the frames of this description: one made by an earlier
    // load is found again with the images it was given then.
    std::vector<CStartupFlash *> emptied;
    bool read = true;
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
        // Whether the name was taken: the observer is told found or made.
        const bool existed = m_observer != NULL && objects->findObject(name) != NULL;
        // Once this succeeds the name is taken in either case, so whether it existed has to be
        // asked before.
        CObject *object = objects->createObject(name, className);
        if (m_observer != NULL)
            noteWidget(path, entry, FlashFile, existed, object, NULL, false);
        if (object == NULL) {
            // Normally the first widget that cannot be made ends the file. When reading past
            // stops, the entry is skipped and the rest is read, but the file still counts as
            // failed.
            if (!m_readsPastStops)
                return false;
            read = false;
            continue;
        }
        if (object->inherits("CStartupFlash")) {
            CStartupFlash *flash = static_cast<CStartupFlash *>(object);
            // Each flash is emptied once per file. If two entries name the same flash, the first
            // clears its images, and the second finds it in emptied and keeps what was gathered
            // since.
            if (std::find(emptied.begin(), emptied.end(), flash) == emptied.end()) {
                flash->images.clear();
                emptied.push_back(flash);
            }
        }
        // The properties are all read before show is called below, so the flash starts with its
        // description complete. The cursor child moves itself along the siblings, and more turns
        // false after the last.
        CHMIElement child;
        for (bool more = entry.firstChild(child); more; more = child.toNextSibling()) {
            if (isNamed(child, "property"))
                readProperty(path, child, object);
            else
                notePassed(path, child, CPassedRecord::FlashWidget);
        }
        // An application may have registered another producer under the name.
        if (className == "CStartupFlash" && object->inherits("CStartupFlash") &&
            (m_observer == NULL || m_observer->playFlash()))
            static_cast<CStartupFlash *>(object)->show(imageRes);
    }
    return read;
}

bool Formloom::loadForms(const CMultiByteString &path)
{
    CTypeNameMemo types;
    // Declared after types and so destroyed before it. m_readerTypes is what readProperty hands to
    // applyPropertyWith, where a memo takes the place of the plain lookup of type names.
    const CReaderTypes reading(m_readerTypes, types);
    const CHMIConfigFile file = m_files->readXml(path);
    if (!reportFile(path, FormFile, file))
        return false;
    bool read = true;
    const CHMIElement root = file.getRoot();
    CHMIElement entry;
    for (bool more = root.firstChild(entry); more; more = entry.toNextSibling()) {
        const zt_char *kind = entry.nameView();
        if (std::strcmp(kind, "widget") == 0) {
            if (!readWidget(path, entry)) {
                // Stopping undoes nothing: objects, properties and connections from the entries
                // above stay in force, and those below are not reached.
                if (!m_readsPastStops)
                    return false;
                read = false;
            }
        } else if (std::strcmp(kind, "connection") == 0) {
            // Sender and receiver are looked up now, so their widget entries have to stand above
            // the connection. One that cannot be made does not fail the file; only the observer
            // hears of it.
            readConnection(path, entry);
        } else {
            notePassed(path, entry, CPassedRecord::FormRoot);
        }
    }
    return read;
}

void Formloom::noteLeftOut(const CMultiByteString &name, bool leftOut)
{
    // A later entry of the same name that does not stop takes the name off the set again, so
    // widgets that name it as parent are attached once more.
    if (leftOut)
        m_leftOut.insert(name);
    else if (!m_leftOut.empty())
        m_leftOut.erase(name);
}

bool Formloom::readWidget(const CMultiByteString &path, const CHMIElement &entry)
{
    // Views of the parsed file: nothing is copied but the name the
    // manager keeps.
    const zt_char *name = entry.attributeText("name");
    const zt_char *className = entry.attributeText("class");
    // Whether the name was taken: the observer is told found or made.
    const bool existed = m_observer != NULL && objects->findObject(name) != NULL;
    CObject *object = objects->createObject(name, className);
    // The parent has to exist already, from an earlier entry or from registration. A parent
    // described further down counts as missing when this entry is read.
    const zt_char *parentName = entry.attributeText("parent");
    CObject *parent = NULL;
    bool active = false;
    if (object != NULL) {
        // Without a parent the widget is top-level, and only then is the active attribute looked
        // at. If several such widgets are active, the last one read remains activeForm.
        if (parentName[0] == '\0') {
            // Only a widget can be shown as the active form.
            active = isActiveValue(entry.attributeText("active")) && isWidget(object);
            if (active)
                activeForm = static_cast<CWidget *>(object);
        } else {
            // Read past a stop, an entry under one left out is left out too.
            parent = isLeftOut(parentName) ? NULL : objects->findObject(parentName);
            if (parent != NULL)
                object->setParent(parent);
        }
    }
    // Reported before the children are walked, so the observer hears of the widget before its
    // properties, and also when the entry stops here.
    if (m_observer != NULL)
        noteWidget(path, entry, FormFile, existed, object, parent, active);
    // An object whose parent is missing has been made all the same, but it gets none of its
    // properties, child blocks or container entries.
    const bool stops = object == NULL || (parentName[0] != '\0' && parent == NULL);
    // Needed only when reading goes on, since otherwise no later entry of the file could refer to
    // the name.
    if (m_readsPastStops)
        noteLeftOut(CMultiByteString(name), stops);
    if (stops)
        return false;
    // Counts nested widget elements only: in the order property, widget, content, widget, the
    // blocks get positions 0 and 1. A block that addresses nothing is counted too, so those after
    // it keep their positions.
    zt_int32 blocks = 0;
    CHMIElement child;
    for (bool more = entry.firstChild(child); more; more = child.toNextSibling()) {
        const zt_char *kind = child.nameView();
        if (std::strcmp(kind, "property") == 0) {
            readProperty(path, child, object);
        } else if (std::strcmp(kind, "widget") == 0) {
            applyChildBlock(path, object, blocks, child);
            ++blocks;
        } else {
            // The class written in the entry is passed on, not the object's own, as it decides
            // which container entries are read.
            applyContainerEntry(path, object, className, child);
        }
    }
    return true;
}

void Formloom::readProperty(const CMultiByteString &path, const CHMIElement &element, CObject *target)
{
    const zt_char *type = element.attributeText("class");
    const zt_char *property = element.attributeText("name");
    const zt_char *value = element.valueView();
    // An empty type or name is settled here without touching the target. An empty value still goes
    // through, and the conversion and setProperty decide about it.
    const PropertyOutcome result = type[0] == '\0' || property[0] == '\0'
                                       ? skippedProperty()
                                       : applyPropertyWith(ImagesByName, property, type, value, target, m_readerTypes);
    if (m_observer != NULL)
        noteProperty(placeOf(path, element), property, type, value, target, result);
}

void Formloom::applyChildBlock(const CMultiByteString &path, CObject *object, zt_int32 position,
                               const CHMIElement &block)
{
    // A block past the object's own child widgets, or under an object that
    // is no widget, addresses nothing and is skipped.
    CWidget *target = childWidgetAt(object, position);
    // Comes before the test for a missing target, so a skipped block is heard of as well. Its
    // properties are then not reported one by one.
    if (m_observer != NULL)
        noteChildBlock(placeOf(path, block), object, position, target);
    if (target == NULL)
        return;
    // Blocks go one level deep: a widget element inside a block is passed over, not applied to a
    // grandchild.
    CHMIElement child;
    for (bool more = block.firstChild(child); more; more = child.toNextSibling()) {
        if (isNamed(child, "property"))
            readProperty(path, child, target);
        else
            notePassed(path, child, CPassedRecord::ChildBlock);
    }
}

void Formloom::applyContainerEntry(const CMultiByteString &path, CObject *object, const zt_char *className,
                                   const CHMIElement &entry)
{
    const CContainerEntryForm *form = containerEntryOfElement(entry.nameView());
    // If only the class differs, form is still set, by which noteUnreadElement tells an ignored
    // container entry from an unknown element. A "page" under class "CScrollBar" is ignored; a
    // "foo" is passed over.
    if (form == NULL || std::strcmp(className, form->ownerClass) != 0) {
        // A container entry under a class that reads no such entries, or
        // an element no widget entry reads.
        if (m_observer != NULL)
            noteUnreadElement(path, entry, form, className, object);
        return;
    }
    // The entry's references, then the page's active value or the map's
    // class.
    CMultiByteString texts[3];
    // Slots that a kind does not use stay empty. A map has one reference, so its class goes to the
    // third slot and the second remains "".
    switch (form->kind) {
    case CContainerRecord::Content:
    case CContainerRecord::Button:
        texts[0] = entry.attribute("name");
        break;
    case CContainerRecord::Page:
        texts[0] = entry.attribute("button");
        texts[1] = entry.attribute("panel");
        texts[2] = entry.attribute("active");
        break;
    case CContainerRecord::Deco:
        texts[0] = entry.attribute("panel");
        texts[1] = entry.attribute("widget");
        break;
    case CContainerRecord::Map:
        texts[0] = entry.attribute("name");
        texts[2] = entry.attribute("class");
        break;
    }
    // These point into texts, which has to live until applyContainerWith has returned.
    const zt_char *const references[2] = {texts[0].getString(), texts[1].getString()};
    applyContainerWith(ObjectsByName, *form, object, className, references, texts[2].getString(), placeOf(path, entry));
}

void Formloom::applyContainerWith(ObjectLookup lookup, const CContainerEntryForm &form, CObject *object,
                                  const zt_char *ownerClass, const zt_char *const references[2], const zt_char *extra,
                                  const CEntryPlace &place)
{
    const auto find = [&](const zt_char *reference) {
        return lookup == ObjectsByName ? objects->findObject(reference) : objects->findObjectAt(reference);
    };
    // The second lookup is made only for kinds with two references (page and deco). For the others
    // the second object is NULL, without asking the manager for an empty name.
    CObject *named[2] = {find(references[0]), form.references == 2 ? find(references[1]) : NULL};
    // A map entry makes its map when the reference names nothing yet.
    bool madeMap = false;
    if (form.kind == CContainerRecord::Map && named[0] == NULL) {
        // For a map entry, extra is the class to make. If nothing can be made, named[0] stays NULL
        // and is handed to fillContainer like any other missing object.
        named[0] = lookup == ObjectsByName ? objects->createObject(references[0], extra)
                                           : objects->createObjectAt(references[0], extra);
        madeMap = named[0] != NULL;
    }
    // Only a page's extra is an active value. A map's extra is its class name and must not be read
    // as one, so "" is passed instead.
    const CContainerFill fill =
        fillContainer(form.kind, object, named, form.kind == CContainerRecord::Page ? extra : "");
    // Both flags share the record's extraDone, whose meaning follows from the kind; madeMap can be
    // true only for a map entry.
    if (m_observer != NULL)
        noteContainer(place, form.kind, ownerClass, object, references, named, extra,
                      fill.done ? CContainerRecord::Done : CContainerRecord::Refused, madeMap || fill.madeActive);
}

void Formloom::readConnection(const CMultiByteString &path, const CHMIElement &entry)
{
    CHMIElement items[4];
    zt_int32 found = 0;
    if (entry.firstChild(items[0])) {
        found = 1;
        // Stops at four, so a fifth element is not looked at. With three elements found ends at 3:
        // the copy placed in items[3] cannot move on and is not read, because everything below
        // goes by found.
        while (found < 4) {
            // Each item starts as a copy of the one before, since toNextSibling moves the element
            // it is called on and the earlier items must stay where they are.
            items[found] = items[found - 1];
            if (!items[found].toNextSibling())
                break;
            ++found;
        }
    }
    // Elements that are absent read as "", so the observer's record has no NULL texts even for an
    // incomplete connection.
    const zt_char *texts[4] = {"", "", "", ""};
    for (zt_int32 i = 0; i < found; ++i)
        texts[i] = items[i].valueView();
    const zt_char *memberKind = found == 4 ? items[3].nameView() : "";
    // The first character tells connect what kind of member follows, "0" for a signal and "1" for
    // a channel. The text "clicked()" as a signal becomes "0clicked()". Any other kind leaves
    // prefix NULL.
    const zt_char *prefix = NULL;
    if (std::strcmp(memberKind, "signal") == 0)
        prefix = "0";
    else if (std::strcmp(memberKind, "channel") == 0)
        prefix = "1";
    CObject *sender = NULL;
    CObject *receiver = NULL;
    bool made = false;
    // A prefix implies that all four elements were found, so each text used here comes from the
    // entry.
    if (prefix != NULL) {
        sender = objects->findObject(texts[0]);
        receiver = objects->findObject(texts[2]);
        std::string signal("0");
        signal += texts[1];
        std::string member(prefix);
        member += texts[3];
        // Sender and receiver may be NULL when their names are unknown. That is not tested here;
        // the answer of connect decides between Connected and Refused.
        made = CObject::connect(sender, signal.c_str(), receiver, member.c_str());
    }
    if (m_observer != NULL) {
        // The member kind is put in before the member, so index 3 is the fourth element's name and
        // index 4 its value, the order noteConnection reads.
        const zt_char *const written[5] = {texts[0], texts[1], texts[2], memberKind, texts[3]};
        noteConnection(placeOf(path, entry), written, sender, receiver, found, prefix != NULL, made);
    }
}

void Formloom::applyProperty(const CMultiByteString &name, const CMultiByteString &typeName,
                             const CMultiByteString &value, CObject *target)
{
    // Images are looked up by name, as for the XML files. The outcome is dropped, so the caller
    // cannot tell whether the property was set.
    applyPropertyWith(ImagesByName, name.getString(), typeName.getString(), value.getString(), target);
}

void Formloom::applyPropertyEx(const zt_char *name, const zt_char *typeName, const zt_char *value,
                               CObject *target)
{
    // Only the texts are tested here, because applyPropertyWith handles a NULL target itself.
    if (name == NULL || typeName == NULL || value == NULL)
        return;
    applyPropertyWith(ImagesByNumber, name, typeName, value, target);
}

Formloom::PropertyOutcome Formloom::applyPropertyWith(ImageLookup lookup, const zt_char *name, const zt_char *typeName,
                                                      const zt_char *value, CObject *target, CTypeNameMemo *types)
{
    // Starts as success without a resource type or image; each way out below sets what differs.
    PropertyOutcome result = {CPropertyRecord::Set, -1, NULL};
    if (target == NULL) {
        result.outcome = CPropertyRecord::NoTarget;
        return result;
    }
    zt_int32 plainType = -1;
    zt_int32 resourceType = CResManage::Unknown;
    if (types != NULL)
        types->idsOf(typeName, plainType, resourceType);
    else
        CTypeNameMemo::lookUp(typeName, plainType, resourceType);
    // Types the variant knows come first and need no image packet. The value goes in as text
    // together with the type id, and a false from setProperty is reported as Refused.
    if (plainType != -1) {
        const bool set = target->setProperty(name, CZTVariant(plainType, value));
        result.outcome = set ? CPropertyRecord::Set : CPropertyRecord::Refused;
        return result;
    }
    // From here on the type is not one of the variant's, so the record carries the resource
    // manager's id, even when that is Unknown.
    result.resourceType = resourceType;
    // Images and special values need a packet's resource manager.
    if (imageRes == NULL) {
        // An unknown type is told apart from a missing packet, as adding a packet would not help
        // the former.
        result.outcome =
            resourceType == CResManage::Unknown ? CPropertyRecord::UnknownType : CPropertyRecord::NoImagePacket;
        return result;
    }
    void *pointer = NULL;
    if (resourceType != CResManage::Image) {
        // An unknown type comes this way too. When it yields NULL, the test below reports
        // UnknownType and not Malformed.
        pointer = imageRes->parseSpecialStr(resourceType, value);
    } else {
        CHMIImage *image =
            lookup == ImagesByName ? imageRes->findOrMakeImageRes(value) : numberedImage(imageRes, value);
        // Only a number out of range names no image.
        if (image == NULL) {
            result.outcome = CPropertyRecord::ImageNumberOutOfRange;
            return result;
        }
        pointer = image;
        result.image = image;
    }
    // A malformed special value sets nothing.
    if (pointer == NULL) {
        result.outcome =
            resourceType == CResManage::Unknown ? CPropertyRecord::UnknownType : CPropertyRecord::Malformed;
        return result;
    }
    const bool set = target->setProperty(name, CZTVariant(static_cast<const void *>(pointer)));
    result.outcome = set ? CPropertyRecord::Set : CPropertyRecord::Refused;
    return result;
}

void Formloom::registerEntity(const CMultiByteString &name, CObject *object)
{
    // This is the manager the readers ask, so an object has to be registered before load if
    // entries are to refer to it by name.
    objects->registerObject(name, object);
}

void Formloom::registerEntityEx(const CMultiByteString &name, CObject *object)
{
    objects->appendObject(name, object);
}

// What the observer hears: one record an entry, built field by field.

void Formloom::noteConfiguration(const CEntryPlace &place, CConfigurationRecord::Kind kind, const zt_char *name,
                                 const CMultiByteString &path, CResManage *made)
{
    // The record has no initializers, so a field added to its struct must be set here too; the
    // same holds for the records below. m_observer is used untested, so the caller has to check it
    // first.
    CConfigurationRecord record;
    record.place = place;
    record.kind = kind;
    record.name = name;
    record.path = path.getString();
    record.resources = made;
    m_observer->configurationEntry(record);
}

void Formloom::noteWidget(const CMultiByteString &path, const CHMIElement &entry, DescriptionFileKind kind,
                          bool existed, CObject *object, CObject *parent, bool becameActive)
{
    // A flash file's widget entry has no parent and is never active.
    const bool form = kind == FormFile;
    // The record points into these four copies, so they have to live until widgetEntry returns.
    const CMultiByteString name = entry.attribute("name");
    const CMultiByteString className = entry.attribute("class");
    const CMultiByteString parentName = form ? entry.attribute("parent") : CMultiByteString();
    const CMultiByteString active = form ? entry.attribute("active") : CMultiByteString();
    CWidgetRecord record;
    record.place = placeOf(path, entry);
    record.kind = kind;
    record.name = name.getString();
    record.className = className.getString();
    record.parent = parentName.getString();
    record.active = active.getString();
    // The parent is missing only if one was written and not found. A flash file's entry has an
    // empty parent name here, so its NULL parent never counts as missing.
    record.outcome = widgetOutcome(object, existed, !parentName.isEmpty() && parent == NULL);
    record.object = object;
    record.parentObject = parent;
    record.becameActive = becameActive;
    // XML widgets go by name, so there is no highest id to tell.
    record.highestId = -1;
    m_observer->widgetEntry(record);
}

void Formloom::noteProperty(const CEntryPlace &place, const zt_char *name, const zt_char *typeName,
                            const zt_char *value, CObject *target, const PropertyOutcome &result)
{
    CPropertyRecord record;
    record.place = place;
    record.name = name;
    record.typeName = typeName;
    record.value = value;
    record.target = target;
    record.outcome = result.outcome;
    record.resourceType = result.resourceType;
    record.image = result.image;
    m_observer->propertyEntry(record);
}

CWidgetRecord::Outcome Formloom::widgetOutcome(CObject *object, bool existed, bool parentMissing)
{
    // Asked first because readWidget does not look for a parent when no object was made: parent is
    // then NULL too, and the entry would wrongly be told as ParentMissing.
    if (object == NULL)
        return CWidgetRecord::NotMade;
    if (parentMissing)
        return CWidgetRecord::ParentMissing;
    return existed ? CWidgetRecord::Found : CWidgetRecord::Made;
}

void Formloom::noteChildBlock(const CEntryPlace &place, CObject *owner, zt_int32 position, CObject *target)
{
    CChildBlockRecord record;
    record.place = place;
    record.owner = owner;
    record.position = position;
    record.target = target;
    m_observer->childBlock(record);
}

void Formloom::noteContainer(const CEntryPlace &place, CContainerRecord::Kind kind, const zt_char *ownerClass,
                             CObject *owner, const zt_char *const references[2], CObject *const named[2],
                             const zt_char *extra, CContainerRecord::Outcome outcome, bool extraDone)
{
    CContainerRecord record;
    record.place = place;
    record.kind = kind;
    record.ownerClass = ownerClass;
    record.owner = owner;
    record.references[0] = references[0];
    record.references[1] = references[1];
    record.objects[0] = named[0];
    record.objects[1] = named[1];
    record.extra = extra;
    record.outcome = outcome;
    record.extraDone = extraDone;
    m_observer->containerEntry(record);
}

void Formloom::noteUnreadContainer(const CEntryPlace &place, CContainerRecord::Kind kind, const zt_char *ownerClass,
                                   CObject *owner)
{
    // Empty strings and not NULL, because observers may rely on the texts of a record never being
    // NULL.
    static const zt_char *const none[2] = {"", ""};
    static CObject *const nothing[2] = {NULL, NULL};
    noteContainer(place, kind, ownerClass, owner, none, nothing, "", CContainerRecord::Ignored, false);
}

void Formloom::noteUnreadElement(const CMultiByteString &path, const CHMIElement &element,
                                 const CContainerEntryForm *form, const zt_char *ownerClass, CObject *owner)
{
    if (form != NULL)
        noteUnreadContainer(placeOf(path, element), form->kind, ownerClass, owner);
    else
        notePassed(path, element, CPassedRecord::WidgetBody);
}

void Formloom::noteConnection(const CEntryPlace &place, const zt_char *const texts[5], CObject *sender,
                              CObject *receiver, zt_int32 elements, bool tried, bool made)
{
    CConnectionRecord record;
    record.place = place;
    record.sender = texts[0];
    record.signal = texts[1];
    record.receiver = texts[2];
    record.memberKind = texts[3];
    record.member = texts[4];
    record.senderObject = sender;
    record.receiverObject = receiver;
    // The count comes first, as an incomplete connection was not tried either: 3 elements give
    // Incomplete, while 4 with an unknown kind give NoKind. Only a connection that was tried is
    // told by made.
    record.outcome = elements < 4 ? CConnectionRecord::Incomplete
                     : !tried     ? CConnectionRecord::NoKind
                     : made       ? CConnectionRecord::Connected
                                  : CConnectionRecord::Refused;
    record.elementCount = elements;
    m_observer->connectionEntry(record);
}

ZT_END_NAMESPACE
