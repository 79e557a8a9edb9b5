#include "tools/hmicheck/sourcefiles.h"

#include "platform/basalt/dir.h"
#include "platform/win32/posixpath.h"

#include <algorithm>
#include <cstdio>

ZT_BEGIN_NAMESPACE

namespace {

std::string systemPath(const std::string &path)
{
#if defined(_WIN32)
    return path;
#else
    return toPosixPath(path.c_str());
#endif
}

} // namespace

std::string CSourceFiles::displayPath(const std::string &loaderPath)
{
    const std::string path = systemPath(loaderPath);
    const std::string current = systemPath(CDir::currentPath().getString());
    if (!current.empty() && path.size() > current.size() && path.compare(0, current.size(), current) == 0)
        return path.substr(current.size());
    return path;
}

CSourceFiles::File &CSourceFiles::file(const std::string &loaderPath)
{
    const std::map<std::string, File>::iterator found = m_files.find(loaderPath);
    if (found != m_files.end())
        return found->second;
    File &entry = m_files[loaderPath];
    if (std::FILE *in = std::fopen(systemPath(loaderPath).c_str(), "rb")) {
        char chunk[65536];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
            entry.bytes.append(chunk, got);
        std::fclose(in);
    }
    entry.lineStarts.push_back(0);
    for (std::size_t i = 0; i < entry.bytes.size(); ++i) {
        if (entry.bytes[i] == '\n')
            entry.lineStarts.push_back(i + 1);
    }
    return entry;
}

const std::string &CSourceFiles::bytes(const std::string &loaderPath)
{
    return file(loaderPath).bytes;
}

void CSourceFiles::position(const std::string &loaderPath, zt_int32 offset, zt_int32 *line, zt_int32 *column)
{
    *line = 1;
    *column = 1;
    if (offset < 0)
        return;
    const File &entry = file(loaderPath);
    const std::size_t at = std::min(static_cast<std::size_t>(offset), entry.bytes.size());
    // The last line start at or before the offset.
    const std::vector<std::size_t>::const_iterator next =
        std::upper_bound(entry.lineStarts.begin(), entry.lineStarts.end(), at);
    const std::size_t index = static_cast<std::size_t>(next - entry.lineStarts.begin()) - 1;
    *line = static_cast<zt_int32>(std::min<std::size_t>(index + 1, 0x7FFFFFFF));
    *column = static_cast<zt_int32>(std::min<std::size_t>(at - entry.lineStarts[index] + 1, 0x7FFFFFFF));
}

ZT_END_NAMESPACE
