#ifndef HMICHECK_SOURCEFILES_H
#define HMICHECK_SOURCEFILES_H

#include "platform/basalt/global.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class IDescriptionFiles;

// The description files as the checker shows them: their bytes, read once
// and no further than the loader reads, and the line and column of a byte
// offset.
class CSourceFiles
{
public:
    CSourceFiles();

    // A path as the loader built it ("hmi\forms.xml", "/cwd/main.txt"), as
    // an author reads it: relative to the current directory when below it,
    // with '/' between folders on POSIX.
    static std::string displayPath(const std::string &loaderPath);

    // Where the files are read from: the loader's description files, so
    // that a text held in memory is shown as the loader read it. The disk
    // alone until told; files must outlive the reads.
    void readFrom(const IDescriptionFiles &files) { m_files = &files; }
    // Takes the file's bytes as the loader's reader would: at most limit
    // bytes, of a regular file only (a FIFO is never waited on, a device
    // never read). A file taken once keeps its first bytes.
    void read(const std::string &loaderPath, std::size_t limit);

    // The bytes taken of the file; empty for one not read.
    const std::string &bytes(const std::string &loaderPath) const;
    // Whether the file held more than the bytes taken of it.
    bool goesOn(const std::string &loaderPath) const;
    // Line and column, from 1, of the byte at offset (columns count bytes);
    // 1 and 1 for a negative offset, the end for one past the bytes taken.
    void position(const std::string &loaderPath, zt_int32 offset, zt_int32 *line, zt_int32 *column) const;

private:
    struct File {
        std::string bytes;
        bool goesOn = false;
        std::vector<std::size_t> lineStarts = {0};
    };
    const File &file(const std::string &loaderPath) const;

    const IDescriptionFiles *m_files;
    std::map<std::string, File> m_read;
};

ZT_END_NAMESPACE

#endif
