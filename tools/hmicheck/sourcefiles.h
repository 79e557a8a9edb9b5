#ifndef HMICHECK_SOURCEFILES_H
#define HMICHECK_SOURCEFILES_H

#include "platform/basalt/global.h"

#include <map>
#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

// The description files as the checker shows them: their bytes, read once,
// and the line and column of a byte offset.
class CSourceFiles
{
public:
    // A path as the loader built it ("hmi\forms.xml", "/cwd/main.txt"), as
    // an author reads it: relative to the current directory when below it,
    // with '/' between folders on POSIX.
    static std::string displayPath(const std::string &loaderPath);

    // Every byte of the file; empty when it cannot be read.
    const std::string &bytes(const std::string &loaderPath);
    // Line and column, from 1, of the byte at offset (columns count bytes);
    // 1 and 1 for a negative offset, the end for one past it.
    void position(const std::string &loaderPath, zt_int32 offset, zt_int32 *line, zt_int32 *column);

private:
    struct File {
        std::string bytes;
        std::vector<std::size_t> lineStarts;
    };
    File &file(const std::string &loaderPath);

    std::map<std::string, File> m_files;
};

ZT_END_NAMESPACE

#endif
