#include "packer/format/packindex.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

namespace ZT {

namespace {

constexpr std::size_t kMinSlots = 16;

std::uint64_t load64(const unsigned char *bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t load32(const unsigned char *bytes)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The last step of the hash: every bit of the input moves every bit of the
// result, so the slot (low bits) and the tag (high bits) both depend on
// every byte of the name.
std::uint64_t avalanche(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

std::uint64_t absorb(std::uint64_t h, std::uint64_t word)
{
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// A hash of the `length` bytes at `name` that reads none past them: words
// of eight, the last one overlapping the one before; shorter names in two
// overlapping halves or three single bytes. With the length mixed in, two
// different names differ in at least one word taken.
std::uint64_t hashName(const unsigned char *name, std::size_t length, std::uint64_t seed)
{
    std::uint64_t h = absorb(seed, length);
    if (length >= 8) {
        std::size_t at = 0;
        for (; at + 8 < length; at += 8)
            h = absorb(h, load64(name + at));
        h = absorb(h, load64(name + length - 8));
    } else if (length >= 4) {
        h = absorb(h, (static_cast<std::uint64_t>(load32(name)) << 32) | load32(name + length - 4));
    } else if (length > 0) {
        h = absorb(h, (static_cast<std::uint64_t>(name[0]) << 16) | (name[length / 2] << 8) | name[length - 1]);
    }
    return avalanche(h);
}

// A seed that differs from run to run: names chosen to collide in one
// process's table (and so to make opening a pack slow) do not collide in
// the next one's.
std::uint64_t processSeed()
{
    static const std::uint64_t seed = [] {
        static const char anchor = 0;
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return avalanche(now ^ reinterpret_cast<std::uintptr_t>(&anchor));
    }();
    return seed;
}

std::size_t nameLength(const unsigned char *field)
{
    const void *zero = std::memchr(field, 0, kEntryNameSize);
    return zero ? static_cast<std::size_t>(static_cast<const unsigned char *>(zero) - field) : kEntryNameSize;
}

// Whether the name field holds exactly the `length` bytes at `name`.
bool fieldHolds(const unsigned char *field, const unsigned char *name, std::size_t length)
{
    return std::memcmp(field, name, length) == 0 && (length == kEntryNameSize || field[length] == 0);
}

// The first bytes of a name, zero after its end (zero sorts below every
// byte a name holds), and the entry it belongs to.
constexpr std::size_t kPrefixBytes = 16;
struct NamePrefix {
    unsigned char bytes[kPrefixBytes];
    std::uint32_t number;
};

// Stable passes from the prefix's last byte to its first, each a counting
// sort on one byte; a byte that every name shares needs no pass. Names
// rarely share all their first 16 bytes, so a few sequential sweeps do
// nearly all the ordering, where a comparison sort would take some twenty
// unforeseeable comparisons per name.
void sortByPrefix(std::vector<NamePrefix> &items)
{
    static_assert(kPrefixBytes * 256 * sizeof(std::uint32_t) <= 16384, "counts on the stack");
    std::uint32_t counts[kPrefixBytes][256] = {};
    for (const NamePrefix &item : items) {
        for (std::size_t at = 0; at < kPrefixBytes; ++at)
            ++counts[at][item.bytes[at]];
    }
    std::vector<NamePrefix> sorted(items.size());
    for (std::size_t at = kPrefixBytes; at-- > 0;) {
        if (items.empty() || counts[at][items[0].bytes[at]] == items.size())
            continue;
        std::uint32_t next[256];
        std::uint32_t total = 0;
        for (unsigned b = 0; b < 256; ++b) {
            next[b] = total;
            total += counts[at][b];
        }
        for (const NamePrefix &item : items)
            sorted[next[item.bytes[at]]++] = item;
        items.swap(sorted);
    }
}

} // namespace

bool CPackIndex::allocate(std::uint32_t count)
{
    clear();
    // The records and the table must be sizes the address space can hold
    // (a bound that only a 32-bit build can reach).
    constexpr std::uint64_t kMostRecords = SIZE_MAX / (kFileAttribSize * 4);
    if (static_cast<std::uint64_t>(count) > kMostRecords)
        return false;
    // Tags in the slots let a probe pass other names without reading their
    // records, so the table may be four-fifths full, and slots of four
    // bytes keep it small enough to stay in the cache while it is filled.
    std::size_t slotCount = kMinSlots;
    while (slotCount - slotCount / 5 < count)
        slotCount *= 2;
    slots.reset(new (std::nothrow) std::uint32_t[slotCount]());
    if (count != 0) {
        records.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(count) * kFileAttribSize]);
        keepsName.reset(new (std::nothrow) bool[count]());
    }
    if (!slots || (count != 0 && (!records || !keepsName))) {
        clear();
        return false;
    }
    slotMask = slotCount - 1;
    numberBits = 1;
    while (numberBits < 32 && (std::uint64_t{1} << numberBits) - 1 < count)
        ++numberBits;
    numberMask = numberBits == 32 ? UINT32_MAX : (1u << numberBits) - 1;
    seed = processSeed();
    recordCount = count;
    return true;
}

unsigned char *CPackIndex::recordBytes(std::uint32_t first)
{
    return records.get() + static_cast<std::size_t>(first) * kFileAttribSize;
}

// Each record's slot is asked for a few records before it is filled: the
// table is larger than the nearest caches, and waiting for each slot in
// turn would cost as much as reading the index again.
void CPackIndex::add(std::uint32_t first, std::uint32_t count)
{
    if (first > recordCount || count > recordCount - first)
        return;
    constexpr std::uint32_t kAhead = 16;
    std::uint64_t hashes[kAhead];
    std::size_t lengths[kAhead];
    const auto prepare = [&](std::uint32_t k) {
        const unsigned char *field = nameField(first + k);
        lengths[k % kAhead] = nameLength(field);
        hashes[k % kAhead] = hashName(field, lengths[k % kAhead], seed);
#if defined(__GNUC__)
        __builtin_prefetch(&slots[slotOf(hashes[k % kAhead])], 1);
#endif
    };
    for (std::uint32_t k = 0; k < kAhead && k < count; ++k)
        prepare(k);
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint64_t hash = hashes[k % kAhead];
        const std::size_t length = lengths[k % kAhead];
        if (k + kAhead < count)
            prepare(k + kAhead);
        insert(first + k, length, hash);
    }
}

void CPackIndex::insert(std::uint32_t number, std::size_t length, std::uint64_t hash)
{
    const unsigned char *field = nameField(number);
    const std::uint32_t tag = tagOf(hash);
    std::size_t at = slotOf(hash);
    for (; slots[at] != 0; at = (at + 1) & slotMask) {
        // The first entry of a name keeps it.
        if ((slots[at] & ~numberMask) == tag && fieldHolds(nameField(numberIn(slots[at])), field, length))
            return;
    }
    slots[at] = tag | (number + 1);
    keepsName[number] = true;
}

std::uint32_t CPackIndex::tagOf(std::uint64_t hash) const
{
    return numberBits == 32 ? 0 : static_cast<std::uint32_t>(hash >> 32) << numberBits;
}

void CPackIndex::clear()
{
    records.reset();
    recordCount = 0;
    keepsName.reset();
    slots.reset();
    slotMask = 0;
}

bool CPackIndex::find(const std::string &name, FileAttrib &entry) const
{
    if (!slots || name.size() > kEntryNameSize)
        return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(name.data());
    const std::uint64_t hash = hashName(bytes, name.size(), seed);
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t at = slotOf(hash); slots[at] != 0; at = (at + 1) & slotMask) {
        if ((slots[at] & ~numberMask) != tag)
            continue;
        const unsigned char *record = records.get() + static_cast<std::size_t>(numberIn(slots[at])) * kFileAttribSize;
#if defined(__GNUC__)
        // The record spans three cache lines, all read below: ask for them
        // together rather than one after the other.
        __builtin_prefetch(record + 64);
        __builtin_prefetch(record + kFileAttribSize - 1);
#endif
        if (fieldHolds(record + kFileAttribNameOffset, bytes, name.size())) {
            entry = getFileAttrib(record);
            return true;
        }
    }
    return false;
}

std::vector<std::uint32_t> CPackIndex::numbersInNameOrder() const
{
    std::vector<NamePrefix> prefixes;
    prefixes.reserve(recordCount);
    for (std::uint32_t number = 0; number < recordCount; ++number) {
        if (!keepsName[number])
            continue;
        NamePrefix prefix{};
        prefix.number = number;
        const unsigned char *field = nameField(number);
        std::memcpy(prefix.bytes, field, std::min(nameLength(field), kPrefixBytes));
        prefixes.push_back(prefix);
    }
    sortByPrefix(prefixes);

    // Names alike in all of their first 16 bytes are ordered by the rest.
    const auto samePrefix = [](const NamePrefix &a, const NamePrefix &b) {
        return std::memcmp(a.bytes, b.bytes, kPrefixBytes) == 0;
    };
    const auto byWholeName = [this](const NamePrefix &a, const NamePrefix &b) {
        const unsigned char *fieldA = nameField(a.number);
        const unsigned char *fieldB = nameField(b.number);
        const std::size_t lengthA = nameLength(fieldA);
        const std::size_t lengthB = nameLength(fieldB);
        const int order = std::memcmp(fieldA, fieldB, std::min(lengthA, lengthB));
        return order != 0 ? order < 0 : lengthA < lengthB;
    };
    for (auto run = prefixes.begin(); run != prefixes.end();) {
        auto end = run + 1;
        while (end != prefixes.end() && samePrefix(*run, *end))
            ++end;
        if (end - run > 1)
            std::sort(run, end, byWholeName);
        run = end;
    }

    std::vector<std::uint32_t> numbers;
    numbers.reserve(prefixes.size());
    for (const NamePrefix &prefix : prefixes)
        numbers.push_back(prefix.number);
    return numbers;
}

void CPackIndex::nameInto(std::uint32_t number, std::string &name) const
{
    const unsigned char *field = nameField(number);
    name.assign(reinterpret_cast<const char *>(field), nameLength(field));
}

std::string CPackIndex::name(std::uint32_t number) const
{
    const unsigned char *field = nameField(number);
    return std::string(reinterpret_cast<const char *>(field), nameLength(field));
}

const unsigned char *CPackIndex::nameField(std::uint32_t number) const
{
    return records.get() + static_cast<std::size_t>(number) * kFileAttribSize + kFileAttribNameOffset;
}

} // namespace ZT
