#include "platform/basalt/classfactory.h"

#include <map>
#include <mutex>
#include <string>

ZT_BEGIN_NAMESPACE

namespace {

struct Registry
{
    std::mutex lock;
    std::map<std::string, IClassObjectProducer *> producers;
    // Every object handed out and not yet released, with who made it.
    std::map<CObject *, IClassObjectProducer *> made;
};

// Never destroyed: producers register from static initialisers of other
// libraries and objects may be released from static destructors, in any
// order relative to this file's own.
Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}

} // namespace

CObject *CClassFactory::createClassObject(const zt_char *className)
{
    if (className == NULL)
        return NULL;
    Registry &r = registry();
    IClassObjectProducer *producer = NULL;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        std::map<std::string, IClassObjectProducer *>::const_iterator found = r.producers.find(className);
        if (found == r.producers.end())
            return NULL;
        producer = found->second;
    }
    // Unlocked: a constructor may itself ask the factory for objects.
    CObject *object = producer->create();
    if (object != NULL) {
        std::lock_guard<std::mutex> guard(r.lock);
        r.made[object] = producer;
    }
    return object;
}

bool CClassFactory::releaseClassObject(CObject **object, const zt_char *className)
{
    (void)className;  // the producer is known from the object itself
    if (object == NULL || *object == NULL)
        return false;
    Registry &r = registry();
    IClassObjectProducer *producer = NULL;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        std::map<CObject *, IClassObjectProducer *>::iterator found = r.made.find(*object);
        if (found == r.made.end())
            return false;
        producer = found->second;
        r.made.erase(found);
    }
    // Unlocked: a destructor may release further objects.
    producer->release(object);
    *object = NULL;
    return true;
}

bool CClassFactory::registerClassProducer(IClassObjectProducer *producer)
{
    if (producer == NULL)
        return false;
    CMultiByteString name;
    producer->getClassName(name);
    if (name.isEmpty())
        return false;
    Registry &r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.producers.insert(std::make_pair(std::string(name.getString()), producer)).second;
}

bool CClassFactory::unregisterClassProducer(IClassObjectProducer *producer)
{
    if (producer == NULL)
        return false;
    Registry &r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (std::map<std::string, IClassObjectProducer *>::iterator it = r.producers.begin(); it != r.producers.end(); ++it) {
        if (it->second == producer) {
            r.producers.erase(it);
            return true;
        }
    }
    return false;
}

ZT_END_NAMESPACE
