#ifndef BASALT_GLOBAL_H
#define BASALT_GLOBAL_H

// Generated meta-object code names strcmp, NULL and string unqualified
// after ZT_USE_NAMESPACE, so the C headers come in their global form.
#include <cstdint>
#include <stddef.h>
#include <string.h>
#include <string>

#define ZT_BEGIN_NAMESPACE namespace ZT {
#define ZT_END_NAMESPACE }
#define ZT_USE_NAMESPACE using namespace ZT;

#include "platform/basalt/basaltdll.h"

// Generic spellings for application classes; the framework's own headers
// use their library's switch (ZT_BASALT_DLL and the like) instead.
#define ZT_DLL_EXPORT ZT_DECL_EXPORT
#define ZT_DLL_IMPORT ZT_DECL_IMPORT

ZT_BEGIN_NAMESPACE

typedef char zt_char;
typedef std::int8_t zt_int8;
typedef std::uint8_t zt_uint8;
typedef std::int16_t zt_int16;
typedef std::uint16_t zt_uint16;
typedef std::int32_t zt_int32;
typedef std::uint32_t zt_uint32;
typedef std::int64_t zt_int64;
typedef std::uint64_t zt_uint64;

// The property type name "string" of generated code.
using std::string;

ZT_END_NAMESPACE

#endif
