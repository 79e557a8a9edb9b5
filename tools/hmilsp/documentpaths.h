#ifndef HMILSP_DOCUMENTPATHS_H
#define HMILSP_DOCUMENTPATHS_H

#include <string>

namespace ZT {

// Paths as the server keeps them: absolute, lexically normal, with '/'
// between folders (and an upper-case drive letter on Windows). Texts from
// the client are data: decoded, never run or expanded.

// The path a file: URI names; "" for any other scheme or a malformed one.
std::string pathFromUri(const std::string &uri);
std::string uriFromPath(const std::string &path);
// path made absolute against base (the current directory when empty) and
// normal; backslashes count as separators, as they do for the loader.
std::string normalPath(const std::string &path, const std::string &base = std::string());
// The folder of path ("/a/b" for "/a/b/c"), "" for a root.
std::string folderOf(const std::string &path);
// Whether path lies inside folder (or is it).
bool isInside(const std::string &path, const std::string &folder);
// The file's bytes, at most limit of them; false when it cannot be read
// (or is no regular file).
bool readFileText(const std::string &path, std::string &text, std::size_t limit);

} // namespace ZT

#endif
