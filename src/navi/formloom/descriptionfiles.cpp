/*
 * Answers the loader's reads from a map of held texts where one stands for the path, and from the
 * disk otherwise. Both read methods ask textFor first and fall through to the disk reader when it
 * gives NULL. Storing, removing and finding all key through fileNamed, so different spellings of
 * one path meet at one entry.
 */
#include "src/navi/formloom/descriptionfiles.h"

#include "platform/win32/posixpath.h"
#include "src/navi/formloom/compacttext.h"
#include "src/navi/formloom/hmiconfigfile.h"

#include <filesystem>
#include <system_error>

ZT_BEGIN_NAMESPACE

namespace {

// The file a loader's path names, one spelling for each: absolute, with
// this system's separators, without "." and ".." steps.
std::string fileNamed(const CMultiByteString &path)
{
#if defined(_WIN32)
    const std::filesystem::path name(path.toStdString());
#else
    const std::filesystem::path name(toPosixPath(path.getString()));
#endif
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    // Works on the spelling alone, so a path with no file behind it gets a key too, and links are
    // not resolved: "/a/x/../b" becomes "/a/b" whatever x is.
    return (error ? name : absolute).lexically_normal().string();
}

} // namespace

const CDescriptionFiles &CDescriptionFiles::disk()
{
    static const CDescriptionFiles files;
    return files;
}

void CDescriptionFiles::setText(const CMultiByteString &path, const std::string &text)
{
    if (!path.isEmpty())
        m_texts[fileNamed(path)] = text;
}

void CDescriptionFiles::removeText(const CMultiByteString &path)
{
    if (!path.isEmpty())
        m_texts.erase(fileNamed(path));
}

const std::string *CDescriptionFiles::textFor(const CMultiByteString &path) const
{
    // The disk alone spells no path.
    if (m_texts.empty() || path.isEmpty())
        return NULL;
    const std::map<std::string, std::string>::const_iterator found = m_texts.find(fileNamed(path));
    // Points into the map entry, so it must not be kept past a setText or removeText for the same
    // file.
    return found != m_texts.end() ? &found->second : NULL;
}

CHMIConfigFile CDescriptionFiles::readXml(const CMultiByteString &path) const
{
    // The test is on the pointer, so a held text that is empty still stands for the file.
    if (const std::string *text = textFor(path))
        return CHMIConfigFile(text->data(), text->size());
    return CHMIConfigFile(path);
}

bool CDescriptionFiles::readText(const CMultiByteString &path, std::vector<zt_char> &buffer, std::size_t limit,
                                 bool lastByteIsTerminator, std::size_t *length, bool *cut,
                                 CFileRecord::Status *status) const
{
    if (const std::string *text = textFor(path))
        return readCompactText(*text, buffer, limit, lastByteIsTerminator, length, cut, status);
    return readCompactFile(path, buffer, limit, lastByteIsTerminator, length, cut, status);
}

ZT_END_NAMESPACE
