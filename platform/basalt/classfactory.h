#ifndef BASALT_CLASSFACTORY_H
#define BASALT_CLASSFACTORY_H

#include "platform/basalt/global.h"
#include "platform/basalt/classobjectproducer.h"

#include <string>
#include <vector>

/// \file
/// The process-wide class factory.

ZT_BEGIN_NAMESPACE

class CObject;

/// Makes objects by class name through registered producers.
///
/// The factory remembers which producer made each object it handed out, so
/// that object goes back to that producer whatever class name the caller
/// gives when releasing it ("CObject" will do). Objects it did not make are
/// never destroyed by it: their owner keeps them. It does not own the
/// producers. Safe to use from several threads at once; producers may be
/// registered from static initialisers. A producer's create() and
/// release() run outside the factory's locks, on the calling thread.
class ZT_BASALT_DLL CClassFactory
{
public:
    /// A new object of the class registered under className, or NULL for a
    /// NULL or unknown name or when the producer makes nothing. The caller
    /// owns the object and gives it back with releaseClassObject().
    static CObject *createClassObject(const zt_char *className);

    /// Hands *object back to the producer that made it, which destroys it,
    /// and sets *object to NULL; true when that happened. False, with
    /// nothing done, for a NULL address or pointer and for an object that
    /// this factory did not make (or has already released).
    static bool releaseClassObject(CObject **object, const zt_char *className);

    /// Registers producer under the name it gives; the caller keeps it and
    /// keeps it alive while registered and while objects it made are out.
    /// False, with nothing stored, for a NULL producer, an empty name or a
    /// name already taken: the first producer of a name stays.
    static bool registerClassProducer(IClassObjectProducer *producer);

    /// Forgets producer; objects it made can still be released through it.
    /// False when it was not registered.
    static bool unregisterClassProducer(IClassObjectProducer *producer);

    /// The names producers are registered under, in byte order: what an
    /// author tool suggests for a class name that makes nothing.
    static std::vector<std::string> registeredClassNames();
};

ZT_END_NAMESPACE

#endif
