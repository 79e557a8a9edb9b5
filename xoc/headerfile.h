#ifndef XOC_HEADERFILE_H
#define XOC_HEADERFILE_H

#include <cstddef>
#include <string>

namespace xoc {

// The compiler's only contact with the file system and the platform: one
// header read whole into one buffer, and a memory hint for large lists.

// What one header may hold when it comes from a stream (a pipe or a
// device), whose size nobody knows up front. A regular file holds what its
// size says when it is opened.
constexpr std::size_t kStreamHeaderLimit = std::size_t(1) << 30;

// Replaces `text` with the bytes of the header at `path`, read in text
// mode. Both '/' and '\' separate directories: a path with backslashes that
// is not found as typed is opened with them as '/'. False, with `text`
// empty, when the file cannot be opened or not be read whole: an I/O error,
// a regular file that grew while it was read, a stream holding more than
// kStreamHeaderLimit, or no memory left to hold it.
bool readHeaderFile(const std::string &path, std::string &text);

// Asks that [data, data + bytes) be backed by huge pages where the system
// offers them; a list of millions of tokens then costs far fewer page
// faults. Only a hint: where it is not taken nothing changes.
void adviseHugePages(void *data, std::size_t bytes);

} // namespace xoc

#endif
