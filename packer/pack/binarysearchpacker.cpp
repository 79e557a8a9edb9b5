#include "packer/pack/binarysearchpacker.h"

#include "packer/format/decodedsize.h"
#include "packer/format/packmethod.h"
#include "packer/format/packmethods.h"
#include "packer/pack/filecalls.h"
#include "packer/pack/filewrite.h"
#include "packer/pack/samefile.h"
#include "packer/pack/writtenfiles.h"
#include "platform/win32/crtfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace ZT {

namespace {

// Index entries read and hashed at a time: 38 KB, within the first-level cache.
constexpr std::uint32_t kIndexRunEntries = 256;
// Temporary names tried beside an output file before giving up.
constexpr unsigned kTemporaryNames = 100;

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A link already standing in the output tree would carry a write to
// wherever it points.
bool isSymbolicLink(const std::string &path)
{
    const DWORD attributes = fileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A directory, FIFO or device in the output tree cannot take an entry's
// bytes: a rename onto it fails or would remove what someone put there.
bool isNonRegularFile(const std::string &path)
{
    const DWORD attributes = fileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// True when some level of prefix + name below the prefix, the file
// itself included, is a symbolic link.
bool passesThroughLink(const std::string &prefix, const std::string &name)
{
    for (std::size_t p = name.find_first_of("\\/"); p != std::string::npos; p = name.find_first_of("\\/", p + 1)) {
        if (isSymbolicLink(prefix + name.substr(0, p)))
            return true;
    }
    return isSymbolicLink(prefix + name);
}

// The size a coded entry's stream must decode to: an odd last byte of an
// Rle16 entry is not in its stream.

} // namespace

bool isConfinedEntryName(const std::string &name)
{
    if (name.empty() || isSeparator(name[0]))
        return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

CZTBinarySearchPacker::CZTBinarySearchPacker(IPackConsole &packConsole)
    : console(packConsole)
{
}

CZTBinarySearchPacker::~CZTBinarySearchPacker()
{
    if (outstandingBuffers != 0)
        console.out("memory leak!");
    close();
}

bool CZTBinarySearchPacker::open(const std::string &packPath)
{
    close();
    stream = openShared(packPath, L"rb");
    if (!stream)
        return false;
    // Every read is one positioned run of bytes straight into its
    // destination; a stream buffer would only copy each run once more.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    openPath = packPath;
    auto refuse = [this] {
        close();
        return false;
    };

    if (_fseeki64(stream, 0, SEEK_END) != 0)
        return refuse();
    const long long length = _ftelli64(stream);
    if (length < 0 || _fseeki64(stream, 0, SEEK_SET) != 0)
        return refuse();
    packSize = static_cast<std::uint64_t>(length);

    unsigned char headBytes[kFileHeadSize];
    if (std::fread(headBytes, 1, sizeof headBytes, stream) != sizeof headBytes)
        return refuse();
    const FileHead head = getFileHead(headBytes);
    if (!hasPackSignature(head))
        return refuse();
    fileCount = head.fileCount;
    dirCount = head.dirCount;

    unsigned char infoBytes[kFileInforSize];
    if (std::fread(infoBytes, 1, sizeof infoBytes, stream) != sizeof infoBytes)
        return refuse();
    info = getFileInfor(infoBytes);

    // The count is checked against the file before anything is read or
    // allocated for it.
    if (kIndexOffset + static_cast<std::uint64_t>(kFileAttribSize) * fileCount > packSize)
        return refuse();

    // Read straight into the index's block, a cache-sized run of records at
    // a time, each run hashed while it is still in the cache.
    if (!entryIndex.allocate(fileCount))
        return refuse();
    for (std::uint32_t done = 0; done < fileCount;) {
        const std::uint32_t count = std::min<std::uint32_t>(kIndexRunEntries, fileCount - done);
        const std::size_t bytes = count * kFileAttribSize;
        if (std::fread(entryIndex.recordBytes(done), 1, bytes, stream) != bytes)
            return refuse();
        entryIndex.add(done, count);
        done += count;
    }
    return true;
}

bool CZTBinarySearchPacker::close()
{
    if (stream) {
        std::fclose(stream);
        stream = nullptr;
    }
    entryIndex.clear();
    packSize = 0;
    openPath.clear();
    return true;
}

bool CZTBinarySearchPacker::findEntry(const std::string &name)
{
    if (!entryIndex.find(name, currentEntry)) {
        console.outf("*****no find :%s\n", name.c_str());
        return false;
    }
    return true;
}

bool CZTBinarySearchPacker::read(const std::string &name, char **data, std::uint32_t *size)
{
    if (!stream || !data || !size)
        return false;
    if (!findEntry(name))
        return false;
    const FileAttrib entry = currentEntry;
    std::uint32_t outSize = 0;
    if (!outputSize(entry, outSize))
        return false;
    Buffer coded;
    if (entry.method != Stored && !readCoded(entry, coded))
        return false;

    std::unique_ptr<char[]> array(new (std::nothrow) char[outSize]());
    if (!array) {
        console.errf("*****not enough memory, not read :%s\n", name.c_str());
        return false;
    }
    auto *out = reinterpret_cast<unsigned char *>(array.get());
    const bool ok = entry.method == Stored ? readStored(entry, out) : decode(entry, coded, out);
    if (!ok) {
        reportBadEntry(entry);
        return false;
    }
    *data = array.release();
    *size = outSize;
    ++outstandingBuffers;
    return true;
}

bool CZTBinarySearchPacker::readInto(const std::string &name, CAutoMemManager<char, CSimpleAlloc> &buffer)
{
    if (!stream || !findEntry(name))
        return false;
    const FileAttrib entry = currentEntry;
    std::uint32_t outSize = 0;
    if (!outputSize(entry, outSize))
        return false;
    Buffer coded;
    if (entry.method != Stored && !readCoded(entry, coded))
        return false;
    if (!buffer.allocate(outSize)) {
        console.errf("*****not enough memory, not read :%s\n", name.c_str());
        return false;
    }

    auto *out = reinterpret_cast<unsigned char *>(buffer.data());
    bool ok = false;
    if (entry.method == Stored) {
        ok = readStored(entry, out);
    } else {
        if (outSize != 0)
            std::memset(out, 0, outSize);
        ok = decode(entry, coded, out);
    }
    if (!ok)
        reportBadEntry(entry);
    return ok;
}

// The size an entry hands out: its stored bytes, or what its codec decodes
// to. False, reported, for data past the pack's end, an unknown method or
// a decoded size more than the method can expand the stored bytes to.
bool CZTBinarySearchPacker::outputSize(const FileAttrib &entry, std::uint32_t &size) const
{
    bool known = dataFitsPack(entry) && packMethodCodec(entry.method) != nullptr;
    if (known && entry.method == Stored) {
        size = entry.storedSize;
    } else if (known) {
        known = codedPartOf(entry.method, entry.originalSize) <= maxDecodedSize(entry.method, entry.storedSize);
        size = entry.originalSize;
    }
    if (!known)
        reportBadEntry(entry);
    return known;
}

// Reads a coded entry's stream and checks, before any output is allocated,
// that its packets decode to exactly the entry's original size.
bool CZTBinarySearchPacker::readCoded(const FileAttrib &entry, Buffer &coded)
{
    if (!coded.allocate(entry.storedSize)) {
        console.errf("*****not enough memory, not read :%s\n", entryName(entry).c_str());
        return false;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(coded.data());
    std::uint64_t decoded = 0;
    const bool ok =
        (entry.storedSize == 0 || (_fseeki64(stream, entry.dataOffset, SEEK_SET) == 0 &&
                                   std::fread(coded.data(), 1, entry.storedSize, stream) == entry.storedSize)) &&
        decodedSize(entry.method, bytes, entry.storedSize, &decoded) &&
        decoded == codedPartOf(entry.method, entry.originalSize);
    if (!ok)
        reportBadEntry(entry);
    return ok;
}

bool CZTBinarySearchPacker::release(char *data)
{
    if (!stream || !data)
        return false;
    --outstandingBuffers;
    delete[] data;
    return true;
}

void CZTBinarySearchPacker::extractAll(const std::string &prefix)
{
    failedCount = 0;
    std::string lastDirectory;
    CWrittenFiles written;
    for (std::uint32_t number : entryIndex.numbersInNameOrder()) {
        const std::string name = entryIndex.name(number);
        if (!isConfinedEntryName(name) || passesThroughLink(prefix, name)) {
            console.errf("*****refused, would leave the output directory :%s\n", name.c_str());
            ++failedCount;
            continue;
        }

        // Every level the name needs, each made once per run of entries
        // that share a directory (the index is in name order).
        const std::size_t lastSeparator = name.find_last_of("\\/");
        if (lastSeparator != std::string::npos) {
            const std::string directory = prefix + name.substr(0, lastSeparator);
            if (directory != lastDirectory) {
                for (std::size_t p = name.find_first_of("\\/"); p != std::string::npos && p <= lastSeparator;
                     p = name.find_first_of("\\/", p + 1))
                    makeDirectory(prefix + name.substr(0, p));
                lastDirectory = directory;
            }
        }

        // An entry named like the pack, unpacked beside it, would truncate
        // the pack while it is being read.
        const std::string outputPath = prefix + name;
        if (isSameFile(outputPath, openPath)) {
            console.errf("*****refused, would overwrite the pack :%s\n", name.c_str());
            ++failedCount;
            continue;
        }

        if (isNonRegularFile(outputPath)) {
            console.errf("*****refused, not a regular file :%s\n", name.c_str());
            ++failedCount;
            continue;
        }

        // A file system that ignores case takes A.txt and a.txt for one
        // file, and every system takes sub/x and sub\x for one: the later
        // entry would replace the earlier one's bytes.
        if (const std::string *earlier = written.writtenFor(outputPath)) {
            if (sameNameIgnoringCase(*earlier, name))
                console.errf("*****refused, case-only collision with an earlier entry :%s\n", name.c_str());
            else
                console.errf("*****refused, the same file as an earlier entry :%s\n", name.c_str());
            ++failedCount;
            continue;
        }

        char *data = nullptr;
        std::uint32_t size = 0;
        if (!read(name, &data, &size)) {
            ++failedCount;
            continue;
        }
        if (writeEntryFile(outputPath, data, size)) {
            written.add(outputPath, name);
        } else {
            console.errf("*****cannot write entry :%s\n", name.c_str());
            ++failedCount;
        }
        release(data);
    }
}

// Whole under a new temporary name in the same directory, then renamed
// over the output path: a reader of the output never sees a cut-short file,
// and a name that already stands there (a hard link to a file elsewhere,
// say) is replaced rather than written through.
bool CZTBinarySearchPacker::writeEntryFile(const std::string &path, const char *data, std::uint32_t size)
{
    std::string temporary;
    std::FILE *file = nullptr;
    for (unsigned attempt = 0; attempt < kTemporaryNames && !file; ++attempt) {
        temporary = path + ".~" + std::to_string(attempt);
        errno = 0;
        file = createNew(temporary, "wb");
        if (!file && errno != EEXIST)
            return false;
    }
    if (!file)
        return false;
    bool written = writeFileBytes(file, data, size);
    written = std::fclose(file) == 0 && written;
    if (written && renameReplacing(temporary, path))
        return true;
    deleteFile(temporary);
    return false;
}

bool CZTBinarySearchPacker::dataFitsPack(const FileAttrib &entry) const
{
    return static_cast<std::uint64_t>(entry.dataOffset) + entry.storedSize <= packSize;
}

bool CZTBinarySearchPacker::readStored(const FileAttrib &entry, unsigned char *out)
{
    if (entry.storedSize == 0)
        return true;
    return _fseeki64(stream, entry.dataOffset, SEEK_SET) == 0 &&
           std::fread(out, 1, entry.storedSize, stream) == entry.storedSize;
}

bool CZTBinarySearchPacker::decode(const FileAttrib &entry, const Buffer &coded, unsigned char *out) const
{
    // out is the allocator's block, suitably aligned for Rle16's units; an
    // odd last byte stays 0, as it always read back.
    const auto *bytes = reinterpret_cast<const unsigned char *>(coded.data());
    return decodeEntry(entry.method, bytes, entry.storedSize, out, entry.originalSize);
}

void CZTBinarySearchPacker::reportBadEntry(const FileAttrib &entry) const
{
    console.errf("*****damaged entry, not read :%s\n", entryName(entry).c_str());
}

} // namespace ZT
