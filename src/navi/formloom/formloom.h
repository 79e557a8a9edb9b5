#ifndef FORMLOOM_FORMLOOM_H
#define FORMLOOM_FORMLOOM_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

#include <cstddef>
#include <vector>

ZT_BEGIN_NAMESPACE

class CCompactText;
class CHMIElement;
class CObject;
class CObjectManager;
class CResManage;
class CWidget;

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
    // only when it cannot be opened.
    bool loadFormsEx(const zt_char *name);

    // Sets a property from its three texts on target (XML: images by name).
    void applyProperty(const CMultiByteString &name, const CMultiByteString &typeName,
                       const CMultiByteString &value, CObject *target);
    // The same from terminated texts (compact: images by number 0 to 200).
    void applyPropertyEx(const zt_char *name, const zt_char *typeName, const zt_char *value, CObject *target);

    void registerEntity(const CMultiByteString &name, CObject *object);
    void registerEntityEx(const CMultiByteString &name, CObject *object);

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

private:
    // One form file's widget entry, with its children.
    bool readWidget(const CHMIElement &entry);
    void readConnection(const CHMIElement &entry);
    void applyChildBlock(CObject *object, zt_int32 position, const CHMIElement &block);
    void applyContainerEntry(CObject *object, const CMultiByteString &className, const CHMIElement &entry);
    void openImagePacket(const CMultiByteString &name);

    // The compact readers: each takes the position of its entry's "<" and
    // gives the position the walk goes on from.
    std::size_t openPacketEx(const CCompactText &text, std::size_t pos);
    std::size_t parseWidgetEx(const CCompactText &text, std::size_t pos);
    std::size_t parseConnectionEx(const CCompactText &text, std::size_t pos);
    std::size_t parseChildBlockEx(const CCompactText &text, std::size_t pos, CObject *object, zt_int32 position);
    std::size_t parseContainerEx(const CCompactText &text, std::size_t pos, CObject *object,
                                 const zt_char *className);

    CWidget *activeForm;
    CResManage *imageRes;
    CResManage *flashRes;
    CObjectManager *objects;
    CMultiByteString configPath;
    // The form file buffer of the compact path, kept between files.
    std::vector<zt_char> formBuffer;
};

ZT_END_NAMESPACE

#endif
