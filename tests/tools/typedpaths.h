#ifndef ZT_TESTS_TOOLS_TYPEDPATHS_H
#define ZT_TESTS_TOOLS_TYPEDPATHS_H

// Paths in the tools' tests as a user of each system types and reads them.
// The loader's configuration directory ends at the last '\' on Windows (on
// POSIX also at '/'), so there a configuration below a folder is given with
// backslashes, and the tools show the paths built from it, and the packet
// below the current directory, with backslashes too.

#include "tests/support/zttest/platform.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace tooltest {

// A relative path as typed: on Windows each '/' becomes '\'.
inline std::string typed(const std::string &path)
{
    std::string native = path;
    if (zttest::kWindows)
        std::replace(native.begin(), native.end(), '/', '\\');
    return native;
}

// Expected text with the paths below the folders hmi, res and out as the
// tools show them: on Windows the '/' after the folder's name becomes
// backslash (one '\', or two for JSON's escaped form). A folder's name counts
// where it starts the text or follows a blank, a quote or '('; entry names
// of packets ("icons\7.png") are left as they are.
inline std::string shownPaths(const std::string &text, const std::string &backslash = "\\")
{
    if (!zttest::kWindows)
        return text;
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = i == 0 || text[i - 1] == ' ' || text[i - 1] == '"' || text[i - 1] == '\'' ||
                            text[i - 1] == '(' || text[i - 1] == '\n';
        bool replaced = false;
        for (const char *folder : {"hmi/", "res/", "out/"}) {
            const std::string prefix(folder);
            if (starts && text.compare(i, prefix.size(), prefix) == 0) {
                shown += prefix.substr(0, prefix.size() - 1) + backslash;
                i += prefix.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            shown += text[i];
    }
    return shown;
}

// A tool's console text: the paths as shownPaths gives them, and on Windows
// CR LF line ends, as its text-mode streams write them.
inline std::string consolePaths(const std::string &text, const std::string &backslash = "\\")
{
    return zttest::consoleText(shownPaths(text, backslash));
}

} // namespace tooltest

#endif
