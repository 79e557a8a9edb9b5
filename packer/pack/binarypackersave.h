#ifndef ZT_PACKER_PACK_BINARYPACKERSAVE_H
#define ZT_PACKER_PACK_BINARYPACKERSAVE_H

#include "packer/format/automemmanager.h"
#include "packer/format/packrecords.h"
#include "packer/pack/fileentry.h"
#include "packer/pack/packconsole.h"
#include "packer/pack/packersave.h"
#include "packer/pack/stdpackconsole.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ZT {

// Writes a pack: head, info record, the whole index with placeholders,
// then each file's data, completing its index entry as it goes.
//
// The walk takes each directory's entries in the byte order of their names
// in the ANSI code page, whatever order the file system lists them in, so
// that one tree gives one pack on every system.
//
// A file whose data the pack cannot hold (unreadable, name of 128 bytes or
// more, 4 GiB or more, not a regular file, grown or shrunk since the walk
// listed it) is left out with a message on the console's err, and so is a
// link to a directory, which the walk does not follow, and an entry whose
// name the ANSI code page cannot spell (Windows only: POSIX names are bytes;
// a directory so named is counted but not walked; the message spells each
// character it cannot as U+XXXX). Paths beyond MAX_PATH are searched and
// opened in their long form on Windows. fileCount and all offsets describe
// only the entries that are there. packDirectory then returns false: the
// pack is valid but not the whole tree.
//
// Texts go to the console it is given, standard output and error unless
// told otherwise.
class CZTBinaryPackerSave : public CZTPackerSave {
public:
    explicit CZTBinaryPackerSave(IPackConsole &console = stdPackConsole());
    ~CZTBinaryPackerSave() override;
    CZTBinaryPackerSave(const CZTBinaryPackerSave &) = delete;
    CZTBinaryPackerSave &operator=(const CZTBinaryPackerSave &) = delete;

    bool open(const std::string &packPath) override;
    bool close() override;
    bool packDirectory(const std::string &directory, std::uint8_t method) override;

    // Like open, but the pack is written under a new temporary name beside
    // packPath (packPath + ".~<n>", never an existing file), so that what
    // stands at packPath meanwhile stays as it was. finish() puts the pack
    // in its place; close() or the destructor without finish() removes it.
    bool openReplacing(const std::string &packPath);
    // Closes the pack that openReplacing began and, when every write to it
    // succeeded, renames it over its path (replacing a file there); else,
    // or when the rename fails, removes it, leaves the path as it was and
    // names the path on the console's err. Returns whether the pack is at
    // its path. A pack with files left out is whole and is put in place.
    bool finish();
    // Whether a write to the pack (its closing included) failed since open.
    bool writeFailed() const { return failedWrite; }

private:
    using Buffer = CAutoMemManager<char, CSimpleAlloc>;

    bool walkDirectory(const std::string &directory);
    bool writeHead();
    bool writeInfo(std::uint8_t method);
    bool writeEntries();
    bool loadFile(const std::string &path, std::uint32_t size, Buffer &buffer);

    void acceptFile(const std::string &path, const std::string &relativeName, std::uint32_t sizeHigh,
                    std::uint32_t sizeLow);
    bool writeData(std::size_t index, std::vector<bool> &kept);
    bool dropLeftOutEntries(const std::vector<bool> &kept);
    bool writeAt(std::uint64_t position, const void *bytes, std::size_t length);
    bool writeHere(const void *bytes, std::size_t length);
    void leaveOut(const char *reason, const std::string &path);
    bool leavesOutOwnPack(const std::string &name, const std::string &path);

    IPackConsole &console;
    std::FILE *stream = nullptr;
    std::string rootPrefix;
    std::uint32_t writePosition = 0;
    FileInfor info;
    std::vector<FileAttrib> entries;
    FileHead head;
    std::vector<FileEntry> fileList;

    bool complete = true;    // nothing of the tree was left out
    bool failedWrite = false; // a write to the pack failed: the pack is not usable
    std::string targetPath;     // openReplacing's path, which finish() replaces
    std::string temporaryPath;  // where the pack is written until then; empty after open
};

} // namespace ZT

#endif
