#ifndef BASALT_CLASSPRODUCER_H
#define BASALT_CLASSPRODUCER_H

#include "platform/basalt/classfactory.h"
#include "platform/basalt/classobjectproducer.h"
#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

/// \file
/// The ready-made producer for classes made with `new` and destroyed with
/// `delete`, and the line that registers one when its library is loaded.

ZT_BEGIN_NAMESPACE

/// The producer of a class T that is made with `new T` and destroyed with
/// `delete`: what most classes need of the class factory. It keeps the
/// name pointer it is given, which must outlive it (a literal does).
template <typename T>
class CClassProducer : public IClassObjectProducer
{
public:
    /// A producer of T under name.
    explicit CClassProducer(const zt_char *name) : m_name(name) {}
    /// A new T, owned by the caller until given back to release().
    CObject *create() override { return new T; }
    /// Deletes *object and sets it to NULL; nothing when either is NULL.
    void release(CObject **object) override
    {
        if (object != NULL && *object != NULL) {
            delete *object;
            *object = NULL;
        }
    }
    /// Assigns the name given at construction to name.
    void getClassName(CMultiByteString &name) override { name = m_name; }

private:
    const zt_char *m_name;
};

ZT_END_NAMESPACE

/// Registers a CClassProducer of the class T under its own name when the
/// program or library holding the line is loaded; it is never unregistered.
/// Write it once, at namespace scope, in one source file of the library that
/// defines T. ZT_CLASS_PRODUCER_REGISTERED(T) is whether the factory took it
/// (false when the name was taken already); naming it also keeps a static
/// library's object file in the link.
#define ZT_REGISTER_CLASS_PRODUCER(T)                                      \
    static ZT::CClassProducer<T> ztClassProducer_##T(#T);                  \
    [[maybe_unused]] static const bool ztClassProducerRegistered_##T =     \
        ZT::CClassFactory::registerClassProducer(&ztClassProducer_##T)

/// Whether the registration written with ZT_REGISTER_CLASS_PRODUCER(T) in
/// the same source file succeeded.
#define ZT_CLASS_PRODUCER_REGISTERED(T) ztClassProducerRegistered_##T

#endif
