#include "packer/pack/binarysearchpacker.h"

#include "packer/format/packmethod.h"
#include "platform/win32/crtfile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <new>
#include <vector>

namespace ZT {

namespace {

// No codec here expands a stream by more than this factor (Rle16's repeat
// packet, 3 bytes for 254, is the largest); an entry promising more is
// damaged, and believing it would mean allocating what the file never held.
constexpr std::uint64_t kMaxExpansion = 128;
constexpr std::size_t kIndexChunkEntries = 4096;

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::filesystem::path nativePath(const std::string &path)
{
    std::string native = path;
#if !defined(_WIN32)
    std::replace(native.begin(), native.end(), '\\', '/');
#endif
    return native;
}

// A link already standing in the output tree would carry a write to
// wherever it points.
bool isSymbolicLink(const std::string &path)
{
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(nativePath(path), error));
}

// Whether both paths name one existing file.
bool isSameFile(const std::string &a, const std::string &b)
{
    std::error_code error;
    return std::filesystem::equivalent(nativePath(a), nativePath(b), error) && !error;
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

CZTBinarySearchPacker::~CZTBinarySearchPacker()
{
    if (outstandingBuffers != 0)
        std::printf("memory leak!");
    close();
}

bool CZTBinarySearchPacker::open(const std::string &packPath)
{
    close();
    stream = _fsopen(packPath.c_str(), "rb", _SH_DENYNO);
    if (!stream)
        return false;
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

    std::vector<unsigned char> chunk(kIndexChunkEntries * kFileAttribSize);
    for (std::uint32_t done = 0; done < fileCount;) {
        const std::uint32_t count =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(kIndexChunkEntries, fileCount - done));
        const std::size_t bytes = count * kFileAttribSize;
        if (std::fread(chunk.data(), 1, bytes, stream) != bytes)
            return refuse();
        for (std::uint32_t i = 0; i < count; ++i) {
            const FileAttrib entry = getFileAttrib(chunk.data() + i * kFileAttribSize);
            // The first entry of a name keeps it.
            entryIndex.emplace(entryName(entry), entry);
        }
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
    const auto found = entryIndex.find(name);
    if (found == entryIndex.end()) {
        std::printf("*****no find :%s\n", name.c_str());
        return false;
    }
    currentEntry = found->second;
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

    std::unique_ptr<char[]> array(new (std::nothrow) char[outSize]());
    if (!array)
        return false;
    auto *out = reinterpret_cast<unsigned char *>(array.get());
    const bool ok = entry.method == Stored ? readStored(entry, out) : decodeEntry(entry, out);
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
    if (!buffer.allocate(outSize))
        return false;

    auto *out = reinterpret_cast<unsigned char *>(buffer.data());
    bool ok = false;
    if (entry.method == Stored) {
        ok = readStored(entry, out);
    } else {
        if (outSize != 0)
            std::memset(out, 0, outSize);
        ok = decodeEntry(entry, out);
    }
    if (!ok)
        reportBadEntry(entry);
    return ok;
}

// The size an entry hands out: its stored bytes, or what its codec decodes
// to. False, reported, for data past the pack's end, an unknown method or
// a decoded size no codec can reach.
bool CZTBinarySearchPacker::outputSize(const FileAttrib &entry, std::uint32_t &size) const
{
    bool known = dataFitsPack(entry);
    if (known) {
        switch (entry.method) {
        case Stored:
            size = entry.storedSize;
            break;
        case Rle8:
        case Rle16:
        case Lzss:
            known = decodedSizePlausible(entry);
            size = entry.originalSize;
            break;
        default:
            known = false;
        }
    }
    if (!known)
        reportBadEntry(entry);
    return known;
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
    for (const auto &item : entryIndex) {
        const std::string &name = item.first;
        if (!isConfinedEntryName(name) || passesThroughLink(prefix, name)) {
            std::fprintf(stderr, "*****refused, would leave the output directory :%s\n", name.c_str());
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
                    _mkdir((prefix + name.substr(0, p)).c_str());
                lastDirectory = directory;
            }
        }

        // An entry named like the pack, unpacked beside it, would truncate
        // the pack while it is being read.
        const std::string outputPath = prefix + name;
        if (isSameFile(outputPath, openPath)) {
            std::fprintf(stderr, "*****refused, would overwrite the pack :%s\n", name.c_str());
            ++failedCount;
            continue;
        }

        char *data = nullptr;
        std::uint32_t size = 0;
        if (!read(name, &data, &size)) {
            ++failedCount;
            continue;
        }
        bool written = false;
        if (std::FILE *file = _fsopen(outputPath.c_str(), "wb", _SH_DENYNO)) {
            written = size == 0 || std::fwrite(data, 1, size, file) == size;
            written = std::fclose(file) == 0 && written;
        }
        if (!written)
            ++failedCount;
        release(data);
    }
}

bool CZTBinarySearchPacker::dataFitsPack(const FileAttrib &entry) const
{
    return static_cast<std::uint64_t>(entry.dataOffset) + entry.storedSize <= packSize;
}

bool CZTBinarySearchPacker::decodedSizePlausible(const FileAttrib &entry)
{
    // An odd last byte of an Rle16 entry is not in its stream.
    const std::uint32_t coded = entry.method == Rle16 ? entry.originalSize & ~1u : entry.originalSize;
    return coded <= kMaxExpansion * entry.storedSize;
}

bool CZTBinarySearchPacker::readStored(const FileAttrib &entry, unsigned char *out)
{
    if (entry.storedSize == 0)
        return true;
    return _fseeki64(stream, entry.dataOffset, SEEK_SET) == 0 &&
           std::fread(out, 1, entry.storedSize, stream) == entry.storedSize;
}

bool CZTBinarySearchPacker::decodeEntry(const FileAttrib &entry, unsigned char *out)
{
    if (!decodedSizePlausible(entry))
        return false;
    std::unique_ptr<unsigned char[]> coded(new (std::nothrow) unsigned char[entry.storedSize]);
    if (!coded)
        return false;
    if (entry.storedSize != 0 && (_fseeki64(stream, entry.dataOffset, SEEK_SET) != 0 ||
                                  std::fread(coded.get(), 1, entry.storedSize, stream) != entry.storedSize))
        return false;

    switch (entry.method) {
    case Rle8:
        return rle8Codec.decode(coded.get(), entry.storedSize, out, entry.originalSize);
    case Lzss:
        return lzssCodec.decode(coded.get(), entry.storedSize, out, entry.originalSize);
    case Rle16: {
        // Whole 2-byte units; an odd last byte is not part of the stream
        // and stays 0, as it always read back.
        const std::uint32_t units = entry.originalSize / 2;
        std::unique_ptr<std::uint16_t[]> decoded(new (std::nothrow) std::uint16_t[units]);
        if (!decoded || !rle16Codec.decode(coded.get(), entry.storedSize, decoded.get(), units))
            return false;
        if (units != 0)
            std::memcpy(out, decoded.get(), units * std::size_t{2});
        return true;
    }
    default:
        return false;
    }
}

void CZTBinarySearchPacker::reportBadEntry(const FileAttrib &entry) const
{
    std::fprintf(stderr, "*****damaged entry, not read :%s\n",
                 entryName(entry).c_str());
}

} // namespace ZT
