#ifndef ZT_PACKER_FILEWRITE_H
#define ZT_PACKER_FILEWRITE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace ZT {

// Writes length bytes at the file's position: true when every one was
// written. Every byte VemPackerWin writes goes through here: the writer's
// packs, the reader's extracted files, the search's output.
bool writeFileBytes(std::FILE *file, const void *bytes, std::size_t length);

// Test seam, in builds with tests only: from here on no file grows past limit bytes, as on a full disk.
constexpr std::uint64_t kNoFileSizeLimit = ~static_cast<std::uint64_t>(0); // the default: no limit
void setFileSizeLimitForTests(std::uint64_t limit);

} // namespace ZT

#endif
