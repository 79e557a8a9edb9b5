#ifndef ZT_PACKER_PACK_BINARYSEARCHPACKER_H
#define ZT_PACKER_PACK_BINARYSEARCHPACKER_H

#include "packer/format/packindex.h"
#include "packer/format/packrecords.h"
#include "packer/pack/packconsole.h"
#include "packer/pack/packerload.h"
#include "packer/pack/stdpackconsole.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace ZT {

// Reads a pack: checks its signature, loads the whole index into memory
// and hands out single entries by their exact name. The index is kept as
// read, with a hash table over its names (CPackIndex): opening a pack costs
// little more than reading its index, and a lookup is a probe or two.
//
// Nothing that the index promises is taken on trust: open fails when the
// index cannot fit in the file, and a read fails when the entry's data runs
// past the end of the file, its method is unknown or its coded stream does
// not decode to exactly its original size. A coded entry's output is
// allocated only once its stream is known to fill it.
//
// Texts go to the console it is given, standard output and error unless
// told otherwise.
class CZTBinarySearchPacker : public CZTPackerLoad {
public:
    explicit CZTBinarySearchPacker(IPackConsole &console = stdPackConsole());
    ~CZTBinarySearchPacker() override;
    CZTBinarySearchPacker(const CZTBinarySearchPacker &) = delete;
    CZTBinarySearchPacker &operator=(const CZTBinarySearchPacker &) = delete;

    bool open(const std::string &packPath) override;
    bool close() override;
    bool readInto(const std::string &name, CAutoMemManager<char, CSimpleAlloc> &buffer) override;
    bool read(const std::string &name, char **data, std::uint32_t *size) override;
    bool release(char *data) override;
    // Writes every entry to prefix + name, with every directory level made.
    // Refused on the console's err: names that would land outside the prefix
    // (absolute, drive letter, "..", or through a symbolic link already below
    // the prefix), a name that would overwrite the open pack itself, a name
    // standing for a directory or another file that is not a regular one,
    // and a name the file system takes for a file this call wrote for an
    // earlier entry (a.txt after A.txt where case is ignored). Each file is
    // written whole under a temporary name beside it and then renamed into
    // place, so an existing file is replaced, never written into, and a
    // write that fails leaves no file cut short; such an entry is named on
    // err too.
    virtual void extractAll(const std::string &prefix);

    bool findEntry(const std::string &name);
    // Calls visit with every entry name, in the keys' byte order, for
    // callers that pick entries by a rule of their own. The name handed over
    // lasts for the call only.
    template <typename Visit>
    void forEachEntryName(Visit &&visit) const
    {
        std::string name;
        for (std::uint32_t number : entryIndex.numbersInNameOrder()) {
            entryIndex.nameInto(number, name);
            visit(static_cast<const std::string &>(name));
        }
    }
    // Entries of the last extractAll that were refused or could not be written.
    std::uint32_t failedEntries() const { return failedCount; }

private:
    using Buffer = CAutoMemManager<char, CSimpleAlloc>;

    bool dataFitsPack(const FileAttrib &entry) const;
    bool outputSize(const FileAttrib &entry, std::uint32_t &size) const;
    bool readCoded(const FileAttrib &entry, Buffer &coded);
    bool readStored(const FileAttrib &entry, unsigned char *out);
    bool decode(const FileAttrib &entry, const Buffer &coded, unsigned char *out) const;
    void reportBadEntry(const FileAttrib &entry) const;
    bool writeEntryFile(const std::string &path, const char *data, std::uint32_t size);

    IPackConsole &console;
    std::FILE *stream = nullptr;
    FileInfor info;
    std::uint32_t fileCount = 0;
    std::uint32_t dirCount = 0;
    CPackIndex entryIndex;
    FileAttrib currentEntry;
    std::uint32_t outstandingBuffers = 0;

    std::string openPath; // as given to open
    std::uint64_t packSize = 0;
    std::uint32_t failedCount = 0;
};

// True when prefix + name stays below prefix: not empty, no leading
// separator, no drive letter, no ".." component (either separator).
bool isConfinedEntryName(const std::string &name);

} // namespace ZT

#endif
