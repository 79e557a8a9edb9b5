#ifndef BASALT_DLLMACROS_H
#define BASALT_DLLMACROS_H

// The two spellings every library's export switch is made of. The shared
// libraries are built with hidden visibility, so on Linux too a name
// without its library's switch is not exported and a caller fails to link,
// as it would against a Windows DLL.
#if defined(_WIN32)
#define ZT_DECL_EXPORT __declspec(dllexport)
#define ZT_DECL_IMPORT __declspec(dllimport)
#else
#define ZT_DECL_EXPORT __attribute__((visibility("default")))
#define ZT_DECL_IMPORT __attribute__((visibility("default")))
#endif

#endif
