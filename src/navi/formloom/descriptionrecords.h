#ifndef FORMLOOM_DESCRIPTIONRECORDS_H
#define FORMLOOM_DESCRIPTIONRECORDS_H

#include "platform/basalt/global.h"

#include <cstddef>

ZT_BEGIN_NAMESPACE

class CHMIImage;
class CObject;
class CResManage;

// What the readers tell an IDescriptionObserver: one record per entry they
// meet, where it stands and what became of it. Texts point into the
// readers' own buffers and live for the call only; never NULL ("" for an
// absent attribute or field).

// Where an entry stands: the path as the loader built it, and the byte
// offset of the entry's "<" in that file (-1 when there is none).
struct CEntryPlace {
    const zt_char *file;
    zt_int32 offset;
};

enum DescriptionFileKind { ConfigurationFile, FlashFile, FormFile };

// A file a reader opened, or tried to.
struct CFileRecord {
    // Missing: it cannot be opened; Unreadable: it is no regular file (a
    // directory, a FIFO, a device), or reading it failed.
    enum Status { Read, Missing, Unreadable, Malformed };

    const zt_char *path;
    DescriptionFileKind kind;
    bool compact;
    Status status;
    // Malformed XML: where parsing stopped (-1 unknown) and why.
    zt_int32 errorOffset;
    const zt_char *errorText;
    // Compact text: the bytes walked, and whether the file holds bytes
    // that were not (past the buffer, or the configuration's last byte).
    // XML: text is "", length the bytes read, and cut tells that the file
    // grew while it was read, which stopped at the size it had when opened.
    const zt_char *text;
    std::size_t length;
    bool cut;
};

// An entry of the configuration.
struct CConfigurationRecord {
    // ImagePacket and FlashPacket: the entry made that manager; UnusedPacket:
    // one was there already; Flash, Form: the file named is read next.
    enum Kind { ImagePacket, FlashPacket, UnusedPacket, Flash, Form };

    CEntryPlace place;
    Kind kind;
    const zt_char *name;
    // The packet's or the file's path as the loader built it.
    const zt_char *path;
    // The manager the packet entry made, NULL for other kinds.
    CResManage *resources;
};

// A widget entry of a form or flash file.
struct CWidgetRecord {
    // Made: a new object; Found: the name or id was taken, the entry
    // changes that object; NotMade: no object (the reader stops: the XML
    // file, or the compact entry); ParentMissing: likewise; Flash: the
    // compact flash entry, whose fields are read past (its properties go to
    // the flash).
    enum Outcome { Made, Found, NotMade, ParentMissing, Flash };

    CEntryPlace place;
    DescriptionFileKind kind;
    // The name, or the compact id as written.
    const zt_char *name;
    const zt_char *className;
    const zt_char *parent;
    // The active attribute or field as written, "" without one; only read
    // for a top-level widget.
    const zt_char *active;
    Outcome outcome;
    CObject *object;
    CObject *parentObject;
    // Whether the entry made its object the active form.
    bool becameActive;
    // Compact: the highest id stored before the entry (-1 for none).
    zt_int32 highestId;
};

// A property entry, and what applying it did.
struct CPropertyRecord {
    // Set: setProperty took it; Refused: setProperty did not (no such
    // property, no WRITE accessor, a value it would not convert); Skipped:
    // a name or type missing; NoTarget: a child block that addresses
    // nothing; UnknownType: neither the variant nor the resource manager
    // knows the type; NoImagePacket: an image or special value without an
    // image manager; Malformed: a special value that does not parse;
    // ImageNumberOutOfRange: a compact image number below 0 or above 200.
    enum Outcome { Set, Refused, Skipped, NoTarget, UnknownType, NoImagePacket, Malformed, ImageNumberOutOfRange };

    CEntryPlace place;
    const zt_char *name;
    const zt_char *typeName;
    const zt_char *value;
    CObject *target;
    Outcome outcome;
    // The resource manager's type id for the type name, -1 for a type the
    // variant knows.
    zt_int32 resourceType;
    // The image handed over for an image value.
    CHMIImage *image;
};

// A child-widget block inside a widget entry.
struct CChildBlockRecord {
    CEntryPlace place;
    CObject *owner;
    zt_int32 position;
    // The owner's own child widget at position; NULL past the list or
    // when the owner is no widget (the block is then skipped).
    CObject *target;
};

// Every container entry a widget entry may hold, once: X(kind, XML element,
// compact tag, owning class, references, what the first and the second
// reference name in messages). Only a widget entry of exactly the owning
// class reads the entry (a class derived from it but named otherwise
// does not); references: how many objects the entry names.
#define ZT_FORMLOOM_CONTAINER_ENTRIES(X)                                                                               \
    X(Content, "content", "<content", "CScrollBar", 1, "content", "")                                                  \
    X(Button, "button", "<button", "CButtonGroup", 1, "button", "")                                                    \
    X(Page, "page", "<page", "CTabControl", 2, "page button", "page panel")                                            \
    X(Deco, "deco", "<deco", "CTabControl", 2, "decoration panel", "decoration")                                       \
    X(Map, "map", "<map", "CMapPanel", 1, "map", "")

// A container entry inside a widget entry.
struct CContainerRecord {
#define ZT_FORMLOOM_CONTAINER_KIND(kind, ...) kind,
    enum Kind { ZT_FORMLOOM_CONTAINER_ENTRIES(ZT_FORMLOOM_CONTAINER_KIND) };
#undef ZT_FORMLOOM_CONTAINER_KIND
    // Done: the container took it; Refused: it did not (wrong kind, a
    // missing object, already there); Ignored: the entry's class reads no
    // such entries.
    enum Outcome { Done, Refused, Ignored };

    CEntryPlace place;
    Kind kind;
    // The widget entry's class, which selects the container handling.
    const zt_char *ownerClass;
    CObject *owner;
    // The names or ids the entry gives (content, button, map: the first
    // only; page: button, panel; deco: panel, widget) and what they named.
    const zt_char *references[2];
    CObject *objects[2];
    // Page: the active field as written; map: the map class.
    const zt_char *extra;
    Outcome outcome;
    // Page with active "1": whether the tab control took the page as the
    // active one. Map: whether the entry made the map.
    bool extraDone;
};

// How a container entry of one kind is written and what it names, as
// ZT_FORMLOOM_CONTAINER_ENTRIES gives it.
struct CContainerEntryForm {
    CContainerRecord::Kind kind;
    const zt_char *element;
    // With its "<".
    const zt_char *tag;
    const zt_char *ownerClass;
    zt_int32 references;
    const zt_char *roles[2];
};

#define ZT_FORMLOOM_CONTAINER_FORM(kind, element, tag, ownerClass, references, first, second)                          \
    {CContainerRecord::kind, element, tag, ownerClass, references, {first, second}},
// In kind order.
inline constexpr CContainerEntryForm kContainerEntryForms[] = {
    ZT_FORMLOOM_CONTAINER_ENTRIES(ZT_FORMLOOM_CONTAINER_FORM)};
#undef ZT_FORMLOOM_CONTAINER_FORM

inline const CContainerEntryForm &containerEntryForm(CContainerRecord::Kind kind)
{
    return kContainerEntryForms[kind];
}

// A connection entry.
struct CConnectionRecord {
    // Connected or Refused by connect; NoKind: the fourth element is none
    // of signal, channel (XML), si, ch (compact), so nothing is tried;
    // Incomplete: an XML connection with fewer than four elements.
    enum Outcome { Connected, Refused, NoKind, Incomplete };

    CEntryPlace place;
    const zt_char *sender;
    const zt_char *signal;
    const zt_char *receiver;
    // The fourth element's name or tag.
    const zt_char *memberKind;
    const zt_char *member;
    CObject *senderObject;
    CObject *receiverObject;
    Outcome outcome;
    // XML: how many elements the connection has.
    zt_int32 elementCount;
};

// Where a reader walked past something without reading it: an XML element
// it does not read there, or a compact "<" that begins no entry there.
struct CPassedRecord {
    enum Context {
        ConfigurationRoot, // XML configuration, compact first pass
        AfterFlash,        // compact configuration after the flash entry
        FlashRoot,
        FlashWidget,
        FormRoot,
        WidgetBody,
        ChildBlock
    };

    CEntryPlace place;
    Context context;
    // The XML element's name; NULL for compact text (the bytes at the
    // offset tell what stands there).
    const zt_char *element;
};

// A compact field longer than its capacity, which the reader cut.
struct CFieldCutRecord {
    const zt_char *file;
    // Offset of the field's first byte.
    zt_int32 offset;
    std::size_t capacity;
    std::size_t length;
    // What the field is ("class name", "property value", ...).
    const zt_char *what;
};

ZT_END_NAMESPACE

#endif
