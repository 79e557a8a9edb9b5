#include "tools/hmicheck/checkrun.h"

#include "src/navi/formloom/formloom.h"
#include "tools/hmicheck/descriptionchecker.h"

#if defined(_WIN32)
#include <windows.h>
#elif !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

ZT_BEGIN_NAMESPACE

std::vector<CFinding> checkDescription(const std::string &configuration, bool compact, const IDescriptionFiles *files,
                                       std::vector<std::string> *filesRead)
{
    CDescriptionChecker checker(false);
    std::vector<CFinding> findings;
    {
        Formloom loader(configuration.c_str());
        loader.setDescriptionFiles(files);
        // Every mistake in one pass: an XML file is read on past the entries
        // the loader stops at, which the checker tells.
        loader.setReadsPastStops(true);
        checker.attach(&loader);
        if (compact)
            loader.loadEx();
        else
            loader.load();
        // Images are looked for while the loader's packets are open.
        checker.finish();
        findings = checker.findings();
        if (filesRead != NULL)
            *filesRead = checker.filesRead();
    }
    return findings;
}

bool loadClassLibrary(const std::string &path, std::string *error)
{
#if defined(_WIN32)
    if (LoadLibraryA(path.c_str()) != NULL)
        return true;
    if (error != NULL)
        *error = "error " + std::to_string(GetLastError());
    return false;
#elif defined(__EMSCRIPTEN__)
    // The browser build is linked whole, with no loader of libraries.
    if (error != NULL)
        *error = "the WebAssembly build loads no libraries";
    return false;
#else
    // Global, so that classes of one library can use another's.
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL) != NULL)
        return true;
    if (error != NULL) {
        const char *reason = dlerror();
        *error = reason != NULL ? reason : "unknown reason";
    }
    return false;
#endif
}

ZT_END_NAMESPACE
