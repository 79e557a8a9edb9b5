#ifndef FORMLOOM_FORMLOOM_H
#define FORMLOOM_FORMLOOM_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "src/navi/formloom/descriptionrecords.h"

#include <cstddef>
#include <set>
#include <vector>

ZT_BEGIN_NAMESPACE

class CCompactText;
class CHMIElement;
class CHMIImage;
class CObject;
class CObjectManager;
class CTypeNameMemo;
class CResManage;
class CWidget;
class CXmlFile;
class IDescriptionFiles;
class IDescriptionObserver;
struct CCompactWidgetFields;

// The loader behind the facade. Owns the object manager, the resource
// managers over the image and flash packets and the configuration path;
// reads the descriptions and builds what they describe.
class Formloom
{
public:
    explicit Formloom(const CMultiByteString &configPath);
    virtual ~Formloom();
    Formloom(const Formloom &) = delete;
    Formloom &operator=(const Formloom &) = delete;

    // Reads the XML configuration file and everything it names; true when
    // the file parsed and every flash and form file was read.
    virtual bool load();
    // Reads one XML flash description; plays a "CStartupFlash" at once.
    virtual bool loadFlash(const CMultiByteString &path);
    // Reads the compact description with the flash on its own thread.
    virtual bool loadEx();

    // Reads one XML form file.
    bool loadForms(const CMultiByteString &path);
    // Reads one compact form file (below the current directory); false
    // only when it cannot be opened or read (no regular file).
    bool loadFormsEx(const zt_char *name);

    // Sets a property from its three texts on target (XML: images by name).
    void applyProperty(const CMultiByteString &name, const CMultiByteString &typeName,
                       const CMultiByteString &value, CObject *target);
    // The same from terminated texts (compact: images by number 0 to 200).
    void applyPropertyEx(const zt_char *name, const zt_char *typeName, const zt_char *value, CObject *target);

    void registerEntity(const CMultiByteString &name, CObject *object);
    void registerEntityEx(const CMultiByteString &name, CObject *object);

    // Tells observer what the readers meet and what becomes of it, from
    // the next load on; NULL (the default) for none. The observer must
    // outlive the loads it hears.
    void setObserver(IDescriptionObserver *observer) { m_observer = observer; }
    IDescriptionObserver *getObserver() const { return m_observer; }

    // The checker's reading mode, from the next load on: an XML flash or
    // form file is read on past an entry the loader stops at (no object, a
    // parent not found), which is left out, and so are the entries whose
    // parent it was; that file still fails. Off by default, as the loader
    // reads: the file ends there.
    void setReadsPastStops(bool readsPast) { m_readsPastStops = readsPast; }
    bool readsPastStops() const { return m_readsPastStops; }

    // Where the readers take the description files from, from the next
    // load on: NULL (the default) for the disk alone. The files must
    // outlive the loads that read them.
    void setDescriptionFiles(const IDescriptionFiles *files);
    const IDescriptionFiles &descriptionFiles() const { return *m_files; }

    // The compact flash reader's part, on the flash thread: the flash
    // description's path, its widget entry at offset (whose fields are
    // read past) and a property entry at offset applied to the flash.
    const CMultiByteString &getFlashPath() const { return flashPath; }
    void noteFlashEntryEx(std::size_t offset, const zt_char *id, const zt_char *className, const zt_char *parentId,
                          CObject *flash);
    void applyFlashPropertyEx(const zt_char *name, const zt_char *typeName, const zt_char *value, CObject *flash,
                              std::size_t offset);

    CObjectManager *objectManager() const { return objects; }
    CWidget *getActiveForm() const { return activeForm; }
    CResManage *imageResources() const { return imageRes; }
    CResManage *flashResources() const { return flashRes; }
    const CMultiByteString &getConfigPath() const { return configPath; }

    // The configuration directory: the path up to and including its last
    // separator (a backslash, or on POSIX also a slash); empty without one.
    static CMultiByteString directoryOf(const CMultiByteString &path);
    // Whether an active attribute of a top-level widget counts as set.
    static bool isActiveValue(const CMultiByteString &value);
    static bool isActiveValue(const zt_char *value);

private:
    // How an image value names its image: by entry name in the image
    // registry (XML), or by number from 0 to 200 in the slot table
    // (compact).
    enum ImageLookup { ImagesByName, ImagesByNumber };
    // What applying a property came to: the observer's part of its record.
    struct PropertyOutcome {
        CPropertyRecord::Outcome outcome;
        zt_int32 resourceType;
        CHMIImage *image;
    };
    // How a container entry names its objects: by name (XML) or by id
    // (compact).
    enum ObjectLookup { ObjectsByName, ObjectsById };
    // What both syntaxes do with a container entry of form once its texts
    // are read (references[1] is "" for an entry of one reference; extra:
    // the page's active value or the map's class, else ""): the objects it
    // names looked up, a map made when its reference names none, the
    // container filled, and the observer told of it at place.
    void applyContainerWith(ObjectLookup lookup, const CContainerEntryForm &form, CObject *object,
                            const zt_char *ownerClass, const zt_char *const references[2], const zt_char *extra,
                            const CEntryPlace &place);
    // What both syntaxes do with a property entry: the value made from its
    // texts (images found by lookup) and set on target.
    // types, when given, is the reader's memo of type names.
    PropertyOutcome applyPropertyWith(ImageLookup lookup, const zt_char *name, const zt_char *typeName,
                                      const zt_char *value, CObject *target, CTypeNameMemo *types = NULL);
    // A property entry without a name or a type.
    static PropertyOutcome skippedProperty()
    {
        const PropertyOutcome skipped = {CPropertyRecord::Skipped, -1, NULL};
        return skipped;
    }

    // One form file's widget entry, with its children; false where the
    // loader stops.
    bool readWidget(const CMultiByteString &path, const CHMIElement &entry);
    // Read past a stop: whether name is of an entry left out, and noting
    // an entry's name as left out or as read.
    bool isLeftOut(const zt_char *name) const
    {
        return !m_leftOut.empty() && m_leftOut.count(CMultiByteString(name)) != 0;
    }
    void noteLeftOut(const CMultiByteString &name, bool leftOut);
    void readConnection(const CMultiByteString &path, const CHMIElement &entry);
    void applyChildBlock(const CMultiByteString &path, CObject *object, zt_int32 position, const CHMIElement &block);
    void applyContainerEntry(const CMultiByteString &path, CObject *object, const zt_char *className,
                             const CHMIElement &entry);
    void openImagePacket(const CMultiByteString &path, const CHMIElement &entry, const CMultiByteString &name);
    // A property element of an XML file: applied when both attributes are
    // there, else skipped.
    void readProperty(const CMultiByteString &path, const CHMIElement &element, CObject *target);
    // Tells the observer of an element a reader does not read there.
    void notePassed(const CMultiByteString &path, const CHMIElement &element, zt_int32 context);
    bool reportFile(const CMultiByteString &path, zt_int32 kind, const CXmlFile &file);

    // What the observer hears of each entry, one record built by each: the
    // readers call them only when there is an observer.
    void noteConfiguration(const CEntryPlace &place, CConfigurationRecord::Kind kind, const zt_char *name,
                           const CMultiByteString &path, CResManage *made);
    // An XML widget entry, whose attributes are read again here; existed:
    // its name was taken before.
    void noteWidget(const CMultiByteString &path, const CHMIElement &entry, DescriptionFileKind kind, bool existed,
                    CObject *object, CObject *parent, bool becameActive);
    void noteProperty(const CEntryPlace &place, const zt_char *name, const zt_char *typeName, const zt_char *value,
                      CObject *target, const PropertyOutcome &result);
    void noteChildBlock(const CEntryPlace &place, CObject *owner, zt_int32 position, CObject *target);
    // A container entry: what it named (references, then the page's active
    // value or the map's class) and what became of it.
    void noteContainer(const CEntryPlace &place, CContainerRecord::Kind kind, const zt_char *ownerClass, CObject *owner,
                       const zt_char *const references[2], CObject *const named[2], const zt_char *extra,
                       CContainerRecord::Outcome outcome, bool extraDone);
    // A container entry of a kind the owner's class does not read.
    void noteUnreadContainer(const CEntryPlace &place, CContainerRecord::Kind kind, const zt_char *ownerClass,
                             CObject *owner);
    // An element of an XML widget entry that no reader took: a container
    // entry (of form) the class does not read, or an element passed over
    // (form NULL).
    void noteUnreadElement(const CMultiByteString &path, const CHMIElement &element, const CContainerEntryForm *form,
                           const zt_char *ownerClass, CObject *owner);
    // A widget entry's outcome: no object, a parent named and not found,
    // or the object found under its name or id (existed) or made.
    static CWidgetRecord::Outcome widgetOutcome(CObject *object, bool existed, bool parentMissing);
    // A connection: its texts as written (sender, signal, receiver, the
    // member's kind, the member), the number of elements found (4 in
    // compact text), whether the kind was known so that connect was tried,
    // and what connect gave.
    void noteConnection(const CEntryPlace &place, const zt_char *const texts[5], CObject *sender, CObject *receiver,
                        zt_int32 elements, bool tried, bool made);

    // The compact readers: each takes the position of its entry's "<" and
    // gives the position the walk goes on from.
    std::size_t openPacketEx(const CCompactText &text, std::size_t pos);
    std::size_t parseWidgetEx(const CCompactText &text, std::size_t pos);
    std::size_t parseConnectionEx(const CCompactText &text, std::size_t pos);
    std::size_t parseChildBlockEx(const CCompactText &text, std::size_t pos, CObject *object, zt_int32 position);
    // The container kinds whose entries a widget body of className holds,
    // one bit (1 << kind) each.
    static unsigned containerKindsOf(const zt_char *className);
    // kNoEntry when no container entry of the kinds className reads stands
    // at pos.
    std::size_t parseContainerEx(const CCompactText &text, std::size_t pos, CObject *object, const zt_char *className,
                                 unsigned kinds);
    // A property entry at pos (on "<p "), applied to target when there is
    // one; gives the position of the "<" after its value.
    std::size_t parsePropertyEx(const CCompactText &text, std::size_t pos, CObject *target);
    // Tells the observer of a "<" the compact walk passes over at pos of file.
    void notePassedEx(const CMultiByteString &file, std::size_t pos, zt_int32 context) const;
    // A widget body's "<" at pos that no entry reader took: a container
    // entry the class does not read, or anything else.
    void notePassedInWidgetEx(const CCompactText &text, std::size_t pos, CObject *object, const zt_char *className);
    // A compact widget entry of the form file at entry, as the observer
    // hears it; highest: the highest id stored before it.
    void noteWidgetEx(std::size_t entry, const CCompactWidgetFields &fields, CObject *object, CObject *parent,
                      bool becameActive, zt_int32 highest);
    // The directory compact files are named from: asked once a loadEx
    // (every time outside one).
    const CMultiByteString &currentDirectoryEx();
    // A compact file read through the description files, told to the
    // observer.
    bool readCompactFileEx(const CMultiByteString &path, zt_int32 kind, std::vector<zt_char> &buffer, std::size_t limit,
                           bool lastByteIsTerminator, std::size_t *length);

    CWidget *activeForm;
    CResManage *imageRes;
    CResManage *flashRes;
    CObjectManager *objects;
    CMultiByteString configPath;
    // The form file buffer of the compact path, kept between the files of
    // one loadEx.
    std::vector<zt_char> formBuffer;
    IDescriptionObserver *m_observer;
    const IDescriptionFiles *m_files;
    bool m_readsPastStops;
    // The names of the entries left out, read past a stop, in this load.
    std::set<CMultiByteString> m_leftOut;
    // The compact path's current form file and flash description, for the
    // observer's places.
    CMultiByteString formPath;
    CMultiByteString flashPath;
    bool m_inLoadEx;
    // The form file reader's memo of type names while it reads one, on
    // the loading thread; NULL otherwise (the flash thread never uses it).
    CTypeNameMemo *m_readerTypes;
    CMultiByteString m_currentDirectory;
};

ZT_END_NAMESPACE

#endif
