#ifndef BASALT_CLASSOBJECTPRODUCER_H
#define BASALT_CLASSOBJECTPRODUCER_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

/// \file
/// The interface an application implements to let CClassFactory make its
/// classes.

ZT_BEGIN_NAMESPACE

class CObject;

/// Makes and destroys the objects of one class for CClassFactory.
///
/// A producer is registered once (CClassFactory::registerClassProducer) and
/// must live as long as the factory may use it; it is never destroyed
/// through this interface, and usually is a static object. Its members may
/// be called from any thread that uses the factory, so a producer keeps no
/// unguarded state.
class IClassObjectProducer
{
public:
    /// A new object of the class, given to the caller, or NULL.
    virtual CObject *create() = 0;
    /// Destroys *object (made by create()) when both object and *object are
    /// non-NULL; the factory sets *object to NULL afterwards.
    virtual void release(CObject **object) = 0;
    /// Assigns the class's name, the key of the factory, to name.
    virtual void getClassName(CMultiByteString &name) = 0;

protected:
    ~IClassObjectProducer() {}
};

ZT_END_NAMESPACE

#endif
