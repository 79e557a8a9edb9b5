#ifndef FORMLOOM_HMI_H
#define FORMLOOM_HMI_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "src/navi/formloom/formloomdll.h"

#include <vector>

ZT_BEGIN_NAMESPACE

class CObject;
class CWidget;
class Formloom;

// The loader's entry point. Made with the path of an HMI configuration
// file; load() reads the XML description, loadEx() the compact one. Objects
// made from a description belong to the loader and live until the facade
// is destroyed: callers get plain pointers and never delete them.
//
// The facade owns its loader, so it cannot be copied (a copy would either
// share the loader and free it twice, or load everything again); it can be
// moved.
class ZT_FORMLOOM_DLL CHMI
{
public:
    enum enumHMIObjectType { HMI_OBJECT = 0, HMI_FORM = 1 };

    explicit CHMI(const CMultiByteString &configPath);
    CHMI(const CHMI &other) = delete;
    CHMI &operator=(const CHMI &other) = delete;
    CHMI(CHMI &&other) noexcept;
    CHMI &operator=(CHMI &&other) noexcept;
    virtual ~CHMI();

    bool load();
    bool loadEx();
    // Shows the active form; true with a loader, whether or not there is one.
    bool show();
    // Shows the object of that name, which is to be added as a form.
    bool showForm(const CMultiByteString &name);
    // Forgets the names of added forms; objects stay.
    void unload();

    // The object registered under name, or NULL.
    CWidget *getHMIObject(const CMultiByteString &name);
    // The object under name, created through the class factory when new;
    // type HMI_FORM also lists it as a form.
    CWidget *addHMIObject(const CMultiByteString &name, CMultiByteString className, enumHMIObjectType type);
    // Registers an object made elsewhere, by name / under the next id.
    void registerEntity(CMultiByteString name, CObject *object);
    void registerEntityEx(CMultiByteString name, CObject *object);

private:
    std::vector<CMultiByteString> forms;
    Formloom *loader;
};

ZT_END_NAMESPACE

#endif
