#ifndef BASALT_DLLMACROS_H
#define BASALT_DLLMACROS_H

/// \file
/// The two spellings every library's export switch is made of. The shared
/// libraries are built with hidden visibility, so on Linux too a name
/// without its library's switch is not exported and a caller fails to
/// link, as it would against a Windows DLL.

#if defined(_WIN32)
#define ZT_DECL_EXPORT __declspec(dllexport)
#define ZT_DECL_IMPORT __declspec(dllimport)
#else
/// Marks a declaration as exported from the library being built.
#define ZT_DECL_EXPORT __attribute__((visibility("default")))
/// Marks a declaration as imported from another library.
#define ZT_DECL_IMPORT __attribute__((visibility("default")))
#endif

#endif
