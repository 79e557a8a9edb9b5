#ifndef BASALT_CLASSOBJECTPRODUCER_H
#define BASALT_CLASSOBJECTPRODUCER_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

ZT_BEGIN_NAMESPACE

class CObject;

// Makes and destroys the objects of one class for CClassFactory. A producer
// is registered once and must live as long as the factory may use it; it is
// never destroyed through this interface.
class IClassObjectProducer
{
public:
    // A new object of the class, or NULL.
    virtual CObject *create() = 0;
    // Destroys *object when both object and *object are non-NULL.
    virtual void release(CObject **object) = 0;
    // Assigns the class's name to name.
    virtual void getClassName(CMultiByteString &name) = 0;

protected:
    ~IClassObjectProducer() {}
};

ZT_END_NAMESPACE

#endif
