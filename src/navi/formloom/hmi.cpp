#include "src/navi/formloom/hmi.h"

#include "platform/basalt/contract.h"
#include "platform/basalt/metaclass.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include <algorithm>
#include <new>

ZT_BEGIN_NAMESPACE

CHMI::CHMI(const CMultiByteString &configPath) : loader(new (std::nothrow) Formloom(configPath)) {}

CHMI::CHMI(CHMI &&other) noexcept : forms(std::move(other.forms)), loader(other.loader)
{
    other.loader = NULL;
}

CHMI &CHMI::operator=(CHMI &&other) noexcept
{
    if (this != &other) {
        delete loader;
        forms = std::move(other.forms);
        loader = other.loader;
        other.loader = NULL;
    }
    return *this;
}

CHMI::~CHMI()
{
    forms.clear();
    delete loader;
}

bool CHMI::load()
{
    ZT_ASSERT(loader != NULL, "the HMI has no loader!");
    return loader != NULL && loader->load();
}

bool CHMI::loadEx()
{
    ZT_ASSERT(loader != NULL, "the HMI has no loader!");
    return loader != NULL && loader->loadEx();
}

bool CHMI::show()
{
    ZT_ASSERT(loader != NULL, "the HMI has no loader!");
    if (loader == NULL)
        return false;
    if (loader->getActiveForm() != NULL)
        loader->getActiveForm()->show();
    return true;
}

bool CHMI::showForm(const CMultiByteString &name)
{
    ZT_ASSERT(std::find(forms.begin(), forms.end(), name) != forms.end(), "the form was not added as a form!");
    CObject *object = loader != NULL ? loader->objectManager()->findObject(name) : NULL;
    // Only a widget can be shown; anything else registered under the name
    // is left alone.
    if (object == NULL || !object->inherits("CWidget"))
        return false;
    static_cast<CWidget *>(object)->show();
    return true;
}

void CHMI::unload()
{
    forms.clear();
}

namespace {

// The classic members hand any object out as a widget pointer, unchecked.
// A static_cast would claim the object is a CWidget, which for a CMap it is
// not; this keeps the same address (CObject is CWidget's first and only
// base) without the claim, and the caller tests the class before use.
CWidget *asWidgetPointer(CObject *object)
{
    return reinterpret_cast<CWidget *>(object);
}

} // namespace

CWidget *CHMI::getHMIObject(const CMultiByteString &name)
{
    if (loader == NULL)
        return NULL;
    return asWidgetPointer(loader->objectManager()->findObject(name));
}

CWidget *CHMI::addHMIObject(const CMultiByteString &name, CMultiByteString className, enumHMIObjectType type)
{
    if (loader == NULL)
        return NULL;
    CObject *object = loader->objectManager()->createObject(name, className);
    if (object != NULL && type == HMI_FORM)
        forms.push_back(name);
    return asWidgetPointer(object);
}

void CHMI::registerEntity(CMultiByteString name, CObject *object)
{
    if (loader != NULL)
        loader->registerEntity(name, object);
}

void CHMI::registerEntityEx(CMultiByteString name, CObject *object)
{
    if (loader != NULL)
        loader->registerEntityEx(name, object);
}

CObject *CHMI::getHMIObjectAt(zt_int32 id)
{
    return loader != NULL ? loader->objectManager()->objectAt(id) : NULL;
}

CWidget *CHMI::getActiveForm() const
{
    return loader != NULL ? loader->getActiveForm() : NULL;
}

namespace {

// The class test is the meta-object's, by class name along the chain of
// bases, as inherits() does; getObjectbyName then gives the pointer that
// the class's own code converted.
void *asClass(CObject *object, const CMetaClass &meta)
{
    if (object == NULL || !object->inherits(meta.className()))
        return NULL;
    return object->getObjectbyName(meta.className());
}

} // namespace

void *CHMI::findOfClass(const CMultiByteString &name, const CMetaClass &meta)
{
    return loader != NULL ? asClass(loader->objectManager()->findObject(name), meta) : NULL;
}

void *CHMI::findOfClassAt(zt_int32 id, const CMetaClass &meta)
{
    return asClass(getHMIObjectAt(id), meta);
}

ZT_END_NAMESPACE
