#ifndef BASALT_OBJECTDEFS_H
#define BASALT_OBJECTDEFS_H

/// \file
/// Markers read by xocwin. To the C++ compiler they only declare the four
/// members that the generated meta-object code defines, and set access.
///
/// signals and channels are macros from here on, so they cannot be used as
/// names: a file that also needs SDL's audio or haptic structures (which
/// have fields named channels) includes platform/basalt/sdl.h, or SDL
/// first, or undefines channels after its class headers.

#include "platform/basalt/metaclass.h"

/// Opens a class's section of signals; they are public so that any code
/// holding the object can emit them.
#define signals public
/// Marks a section of channels: "public channels:" is an ordinary public
/// section to the compiler.
#define channels
/// Declares a property to xocwin: ZT_PROPERTY(type name READ getter WRITE
/// setter); nothing to the compiler.
#define ZT_PROPERTY(...)

/// Marks a class for xocwin, first in its body. Declares the public
/// s_MetaObject, getMetaObject(), getObjectbyName() and callTransmit() that
/// the generated code defines, then leaves the section private.
#define ZT_OBJECT \
public: \
    static const ::ZT::CMetaClass s_MetaObject; \
    virtual const ::ZT::CMetaClass *getMetaObject() const; \
    virtual void *getObjectbyName(const ::ZT::zt_char *strClassName); \
    virtual ::ZT::zt_int32 callTransmit(::ZT::zt_int32 id, void **pp, ::ZT::CMetaClass::CallMode _c); \
private:

#endif
