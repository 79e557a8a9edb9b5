#ifndef BASALT_GLOBAL_H
#define BASALT_GLOBAL_H

/// \file
/// The framework's namespace macros and scalar types; every header of the
/// framework includes it.

// Generated meta-object code names strcmp, NULL and string unqualified
// after ZT_USE_NAMESPACE, so the C headers come in their global form.
#include <cstdint>
#include <stddef.h>
#include <string.h>
#include <string>

/// Opens the framework's namespace ZT.
#define ZT_BEGIN_NAMESPACE namespace ZT {
/// Closes what ZT_BEGIN_NAMESPACE opened.
#define ZT_END_NAMESPACE }
/// Makes the framework's names visible unqualified (generated code uses it).
#define ZT_USE_NAMESPACE using namespace ZT;

#include "platform/basalt/basaltdll.h"

/// Exports a declaration from an application's own shared library. The
/// framework's headers use their library's switch (ZT_BASALT_DLL and the
/// like) instead.
#define ZT_DLL_EXPORT ZT_DECL_EXPORT
/// Imports a declaration from an application's own shared library.
#define ZT_DLL_IMPORT ZT_DECL_IMPORT

/// The framework: every class, function and type of Basalt, Vitrine and
/// Formloom. Ownership and threads are stated per class; where nothing is
/// said, an object is used from one thread at a time and the caller keeps
/// what it passes in.
ZT_BEGIN_NAMESPACE

/// A byte of text in the system's multi-byte encoding.
typedef char zt_char;
typedef std::int8_t zt_int8;     ///< Signed 8-bit integer.
typedef std::uint8_t zt_uint8;   ///< Unsigned 8-bit integer.
typedef std::int16_t zt_int16;   ///< Signed 16-bit integer.
typedef std::uint16_t zt_uint16; ///< Unsigned 16-bit integer.
typedef std::int32_t zt_int32;   ///< Signed 32-bit integer.
typedef std::uint32_t zt_uint32; ///< Unsigned 32-bit integer.
typedef std::int64_t zt_int64;   ///< Signed 64-bit integer.
typedef std::uint64_t zt_uint64; ///< Unsigned 64-bit integer.

// The property type name "string" of generated code.
using std::string;

ZT_END_NAMESPACE

#endif
