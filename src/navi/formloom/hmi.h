#ifndef FORMLOOM_HMI_H
#define FORMLOOM_HMI_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "src/navi/formloom/formloomdll.h"

#include <type_traits>
#include <vector>

ZT_BEGIN_NAMESPACE

class CObject;
class CWidget;
class Formloom;
struct CMetaClass;

/// The loader's entry point: made with the path of an HMI configuration
/// file, it loads the description, shows forms and looks objects up.
///
/// Owns one loader, which owns every object a load or addHMIObject makes,
/// the resource managers over the image packets and the configuration
/// path; all of it lives until the facade is destroyed (unload() releases
/// nothing). Pointers handed out stay the loader's: callers never delete
/// them. Objects given to registerEntity() or registerEntityEx() stay the
/// caller's, who keeps them alive as long as the facade may hand them out.
///
/// Not locked: one thread at a time uses a facade. loadEx() runs the
/// startup flash on a thread of its own and joins it before it returns, so
/// no thread of the loader outlives a call.
///
/// It cannot be copied (a copy would either share the loader and free it
/// twice, or load everything again); it can be moved.
class ZT_FORMLOOM_DLL CHMI
{
public:
    /// How addHMIObject() lists an object.
    enum enumHMIObjectType {
        HMI_OBJECT = 0, ///< added only
        HMI_FORM = 1    ///< also listed as a form for showForm()
    };

    /// Makes the loader; reads nothing yet. A diagnostic build asserts a
    /// non-empty path.
    explicit CHMI(const CMultiByteString &configPath);
    CHMI(const CHMI &other) = delete;
    CHMI &operator=(const CHMI &other) = delete;
    /// Takes over other's loader and form list; other is left without a
    /// loader and answers every call with false or NULL.
    CHMI(CHMI &&other) noexcept;
    /// Destroys this facade's loader (and its objects), then takes over
    /// other's as the move constructor does.
    CHMI &operator=(CHMI &&other) noexcept;
    /// Destroys the loader, releasing every object it made.
    virtual ~CHMI();

    /// Reads the XML description; false when the configuration, a flash
    /// or a form file is missing or fails (what was made before stays).
    bool load();
    /// Reads the compact description, playing the flash on its own thread
    /// meanwhile; returns once that thread has ended.
    bool loadEx();
    /// Shows the active form; true with a loader, whether or not there is
    /// an active form (getActiveForm() tells).
    bool show();
    /// Shows the widget of that name, which is to be added as a form;
    /// false when there is none or it is no widget.
    bool showForm(const CMultiByteString &name);
    /// Forgets the names of added forms; objects and the active form stay.
    void unload();

    /// The object registered under name, or NULL. Not type-checked: the
    /// pointer may address an object that is no widget (the CMap a map
    /// entry makes, any class the factory knows); find() checks. Objects of
    /// the compact description, which have ids only, are not found here
    /// (see getHMIObjectAt()).
    CWidget *getHMIObject(const CMultiByteString &name);
    /// The object under name, created through the class factory when the
    /// name is new (NULL when the factory makes nothing); type HMI_FORM
    /// also lists it as a form. Not type-checked, as getHMIObject(): the
    /// pointer may address an object that is no widget.
    CWidget *addHMIObject(const CMultiByteString &name, CMultiByteString className, enumHMIObjectType type);
    /// Registers object under name; a name already taken, an empty name or
    /// NULL stores nothing. The caller keeps it, unless the class factory
    /// made it: the loader's end then releases it through the factory.
    void registerEntity(CMultiByteString name, CObject *object);
    /// Stores object, made and kept by the caller, under the next id of the
    /// compact description's table; a full table stores nothing.
    void registerEntityEx(CMultiByteString name, CObject *object);

    /// The object registered under name when it is a T (of class T or
    /// derived from it, as its meta-object says), else NULL. T is a class
    /// with a meta-object of its own (ZT_OBJECT). The object stays the
    /// loader's.
    template <class T>
    T *find(const CMultiByteString &name)
    {
        static_assert(std::is_same<decltype(&T::getMetaObject), const CMetaClass *(T::*)() const>::value,
                      "find<T> needs a T that declares ZT_OBJECT");
        return static_cast<T *>(findOfClass(name, T::s_MetaObject));
    }
    /// The object under id (0 to 999) of the compact description's table:
    /// made by loadEx() or stored by registerEntityEx(); NULL for an id
    /// outside the table or not used. Any class: findAt() checks.
    CObject *getHMIObjectAt(zt_int32 id);
    /// The object under id when it is a T, as find() tells, else NULL.
    template <class T>
    T *findAt(zt_int32 id)
    {
        static_assert(std::is_same<decltype(&T::getMetaObject), const CMetaClass *(T::*)() const>::value,
                      "findAt<T> needs a T that declares ZT_OBJECT");
        return static_cast<T *>(findOfClassAt(id, T::s_MetaObject));
    }
    /// The form show() shows: the top-level widget last marked active by a
    /// description; NULL when none was (or without a loader).
    CWidget *getActiveForm() const;

private:
    // The object, as the class of meta, when its meta-object derives from
    // meta's; else NULL. The pointer comes from the object's own
    // getObjectbyName, so it is right for T even under several bases.
    void *findOfClass(const CMultiByteString &name, const CMetaClass &meta);
    void *findOfClassAt(zt_int32 id, const CMetaClass &meta);

    std::vector<CMultiByteString> forms;
    Formloom *loader;
};

ZT_END_NAMESPACE

#endif
