#ifndef ZT_PACKER_FORMAT_PACKINDEX_H
#define ZT_PACKER_FORMAT_PACKINDEX_H

#include "packer/format/packrecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZT {

// A pack's index in memory: its entries' records as read, and a hash table
// over their names, so that opening costs little more than reading the
// index and a lookup is one probe or two. The name order that listing
// callers want is made on request.
//
// A name is the record's name field up to its first zero byte (all 128
// bytes when there is none). When names repeat, the first entry keeps it:
// the later ones are neither found nor listed.
class CPackIndex {
public:
    CPackIndex() = default;
    CPackIndex(const CPackIndex &) = delete;
    CPackIndex &operator=(const CPackIndex &) = delete;

    // Room for `count` records of kFileAttribSize bytes, none added yet.
    // False, leaving the index empty, when the memory cannot be had.
    bool allocate(std::uint32_t count);
    // Where record `first` goes; the caller writes records there and then
    // adds them, in index order, so that they are hashed while still in
    // the cache.
    unsigned char *recordBytes(std::uint32_t first);
    void add(std::uint32_t first, std::uint32_t count);
    void clear();

    // Fills entry with the record named exactly `name`.
    bool find(const std::string &name, FileAttrib &entry) const;
    // Numbers (positions in the index) of the entries that keep their name,
    // in the names' byte order (unsigned bytes; a name that begins another
    // comes first).
    std::vector<std::uint32_t> numbersInNameOrder() const;
    std::string name(std::uint32_t number) const;
    // The same into a string the caller keeps, which saves an allocation
    // per name when listing them all.
    void nameInto(std::uint32_t number, std::string &name) const;

private:
    // A slot holds 0 when empty, else the entry number + 1 in its low
    // numberBits bits and, above them, as many bits of the name's hash as
    // are left (the tag): most probes pass other names on the tag alone.
    void insert(std::uint32_t number, std::size_t length, std::uint64_t hash);
    const unsigned char *nameField(std::uint32_t number) const;
    std::size_t slotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & slotMask; }
    std::uint32_t tagOf(std::uint64_t hash) const;
    std::uint32_t numberIn(std::uint32_t slot) const { return (slot & numberMask) - 1; }

    std::unique_ptr<unsigned char[]> records;
    std::uint32_t recordCount = 0;
    std::unique_ptr<bool[]> keepsName; // per entry: whether it was the first of its name
    std::unique_ptr<std::uint32_t[]> slots;
    std::size_t slotMask = 0;
    unsigned numberBits = 0;
    std::uint32_t numberMask = 0;
    std::uint64_t seed = 0;
};

} // namespace ZT

#endif
