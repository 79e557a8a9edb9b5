#ifndef ZT_PACKER_PACK_BINARYSEARCHPACKER_H
#define ZT_PACKER_PACK_BINARYSEARCHPACKER_H

#include "packer/format/codecs.h"
#include "packer/format/packrecords.h"
#include "packer/pack/packerload.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace ZT {

// Reads a pack: checks its signature, loads the whole index into memory
// and hands out single entries by their exact name.
//
// Nothing that the index promises is taken on trust: open fails when the
// index cannot fit in the file, and a read fails when the entry's data runs
// past the end of the file, its method is unknown or its coded stream does
// not decode to exactly its original size.
class CZTBinarySearchPacker : public CZTPackerLoad {
public:
    CZTBinarySearchPacker() = default;
    ~CZTBinarySearchPacker() override;
    CZTBinarySearchPacker(const CZTBinarySearchPacker &) = delete;
    CZTBinarySearchPacker &operator=(const CZTBinarySearchPacker &) = delete;

    bool open(const std::string &packPath) override;
    bool close() override;
    bool readInto(const std::string &name, CAutoMemManager<char, CSimpleAlloc> &buffer) override;
    bool read(const std::string &name, char **data, std::uint32_t *size) override;
    bool release(char *data) override;
    // Writes every entry to prefix + name. Names that would land outside
    // the prefix (absolute, drive letter, "..", or through a symbolic link
    // already below the prefix), and a name that would overwrite the open
    // pack itself, are refused on standard error; the others are written,
    // with every directory level made.
    virtual void extractAll(const std::string &prefix);

    bool findEntry(const std::string &name);
    // Calls visit with every entry name, in index order (the keys' byte
    // order), for callers that pick entries by a rule of their own.
    template <typename Visit>
    void forEachEntryName(Visit &&visit) const
    {
        for (const auto &item : entryIndex)
            visit(item.first);
    }
    // Entries of the last extractAll that were refused or could not be written.
    std::uint32_t failedEntries() const { return failedCount; }

private:
    bool dataFitsPack(const FileAttrib &entry) const;
    bool outputSize(const FileAttrib &entry, std::uint32_t &size) const;
    static bool decodedSizePlausible(const FileAttrib &entry);
    bool readStored(const FileAttrib &entry, unsigned char *out);
    bool decodeEntry(const FileAttrib &entry, unsigned char *out);
    void reportBadEntry(const FileAttrib &entry) const;

    std::FILE *stream = nullptr;
    FileInfor info;
    std::uint32_t fileCount = 0;
    std::uint32_t dirCount = 0;
    std::map<std::string, FileAttrib> entryIndex;
    FileAttrib currentEntry;
    std::uint32_t outstandingBuffers = 0;
    CRle8Codec rle8Codec;
    CRle16Codec rle16Codec;
    CLzssCodec lzssCodec;

    std::string openPath; // as given to open
    std::uint64_t packSize = 0;
    std::uint32_t failedCount = 0;
};

// True when prefix + name stays below prefix: not empty, no leading
// separator, no drive letter, no ".." component (either separator).
bool isConfinedEntryName(const std::string &name);

} // namespace ZT

#endif
