#ifndef BASALT_DIR_H
#define BASALT_DIR_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

/// \file
/// The current directory.

ZT_BEGIN_NAMESPACE

/// Directory queries.
class ZT_BASALT_DLL CDir
{
public:
    /// The current directory with a separator at its end, so that a relative
    /// name can be appended directly; empty when it cannot be found (it was
    /// removed, or its name is too long for the system). A copy: a later
    /// change of directory does not alter it.
    static CMultiByteString currentPath();
};

ZT_END_NAMESPACE

#endif
