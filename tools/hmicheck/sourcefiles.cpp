/*
 * Keeps one copy of each description file it was asked to read and turns byte offsets into lines
 * and columns. read has to come first: it fills the file's map entry with the bytes and the start
 * of each line. The lookups only consult that entry, or an empty one for a path not read.
 */
#include "tools/hmicheck/sourcefiles.h"

#include "platform/basalt/dir.h"
#include "platform/win32/posixpath.h"
#include "src/navi/formloom/descriptionfiles.h"

#include <algorithm>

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
    // Both sides are in the system's form, so the prefix is compared byte for byte. The current
    // directory itself is returned whole, not as an empty string.
    if (!current.empty() && path.size() > current.size() && path.compare(0, current.size(), current) == 0)
        return path.substr(current.size());
    return path;
}

CSourceFiles::CSourceFiles() : m_files(&CDescriptionFiles::disk()) {}

void CSourceFiles::read(const std::string &loaderPath, std::size_t limit)
{
    if (m_read.count(loaderPath) != 0)
        return;
    // The entry is made before the read, so a file that cannot be read stays an empty one and is
    // not tried again.
    File &entry = m_read[loaderPath];
    std::vector<zt_char> buffer;
    std::size_t length = 0;
    if (m_files->readText(loaderPath.c_str(), buffer, limit, false, &length, &entry.goesOn, NULL))
        entry.bytes.assign(buffer.data(), length);
    for (std::size_t i = 0; i < entry.bytes.size(); ++i) {
        if (entry.bytes[i] == '\n')
            entry.lineStarts.push_back(i + 1);
    }
}

const CSourceFiles::File &CSourceFiles::file(const std::string &loaderPath) const
{
    static const File none;
    const std::map<std::string, File>::const_iterator found = m_read.find(loaderPath);
    return found != m_read.end() ? found->second : none;
}

const std::string &CSourceFiles::bytes(const std::string &loaderPath) const
{
    return file(loaderPath).bytes;
}

bool CSourceFiles::goesOn(const std::string &loaderPath) const
{
    return file(loaderPath).goesOn;
}

void CSourceFiles::position(const std::string &loaderPath, zt_int32 offset, zt_int32 *line, zt_int32 *column) const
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
