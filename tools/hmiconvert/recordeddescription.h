#ifndef HMICONVERT_RECORDEDDESCRIPTION_H
#define HMICONVERT_RECORDEDDESCRIPTION_H

#include "src/navi/formloom/descriptionrecords.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

// An XML description as the loader read it, entry by entry, with the
// objects each entry named: what the converter writes as compact text.

// Where an entry stood, for messages: "hmi/forms.xml:12:5".
struct CRecordedPlace {
    std::string file;
    zt_int32 offset = -1;
};

struct CRecordedProperty {
    CRecordedPlace place;
    std::string name;
    std::string typeName;
    std::string value;
    CPropertyRecord::Outcome outcome = CPropertyRecord::Set;
    zt_int32 resourceType = -1;
    CHMIImage *image = NULL;
};

struct CRecordedContainer {
    CRecordedPlace place;
    CContainerRecord::Kind kind = CContainerRecord::Content;
    CObject *objects[2] = {NULL, NULL};
    // Page: the active attribute; map: the map class.
    std::string extra;
    // Map: whether the entry made the map.
    bool mapMade = false;
};

// One item of a widget entry, in the order the entry holds them.
struct CRecordedItem {
    enum Kind { Property, ChildBlock, Container };
    Kind kind = Property;
    CRecordedProperty property;
    // A child block's properties.
    std::vector<CRecordedProperty> block;
    CRecordedContainer container;
};

struct CRecordedWidget {
    CRecordedPlace place;
    CObject *object = NULL;
    std::string className;
    CObject *parent = NULL;
    bool active = false;
    std::vector<CRecordedItem> items;
};

struct CRecordedConnection {
    CRecordedPlace place;
    CObject *sender = NULL;
    CObject *receiver = NULL;
    std::string signal;
    std::string member;
    bool toChannel = true;
};

// A form file's entries in order: a widget or a connection each.
struct CRecordedEntry {
    bool isWidget = true;
    CRecordedWidget widget;
    CRecordedConnection connection;
};

struct CRecordedForms {
    std::string path;
    std::vector<CRecordedEntry> entries;
};

// An object the description made, in the order made, under its name.
struct CRecordedObject {
    CObject *object = NULL;
    std::string name;
};

struct CRecordedDescription {
    // The first imagepacket entry's name, and its manager.
    bool hasImagePacket = false;
    std::string imagePacket;
    std::string imagePacketPath;
    CResManage *imageResources = NULL;
    // The flash: its file, and the properties it gave the flash object.
    std::vector<std::string> flashFiles;
    bool hasFlashObject = false;
    std::vector<CRecordedProperty> flashProperties;
    std::vector<CRecordedForms> forms;
    std::vector<CRecordedObject> made;
    // What stops the description from converting: "place: reason".
    std::vector<std::string> problems;
};

ZT_END_NAMESPACE

#endif
