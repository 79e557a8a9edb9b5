#include "packer/pack/binarypackersave.h"

#include "packer/format/byteorder.h"
#include "packer/format/packmethod.h"
#include "packer/format/packmethods.h"
#include "packer/pack/filecalls.h"
#include "packer/pack/filewrite.h"
#include "packer/pack/samefile.h"
#include "packer/pack/textconvert.h"
#include "platform/win32/crtfile.h"
#include "platform/win32/findfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ZT {

namespace {

constexpr std::uint64_t kMaxPackSize = 0xFFFFFFFFu;
// The index must end where a 32-bit offset can still point.
constexpr std::uint32_t kMaxEntries = static_cast<std::uint32_t>((kMaxPackSize - kIndexOffset) / kFileAttribSize);
constexpr std::size_t kMoveChunk = 1u << 20;
constexpr unsigned kTemporaryNames = 100;

// What the messages call a name the code page cannot spell: its
// representable characters, and U+XXXX for each of the others.
std::string unspellableName(const std::wstring &wide)
{
    std::string name;
    static const char kHex[] = "0123456789ABCDEF";
    for (const wchar_t unit : wide) {
        const auto code = static_cast<unsigned long>(unit);
        if (code >= 0x20 && code < 0x7F) {
            name.push_back(static_cast<char>(code));
            continue;
        }
        name += "U+";
        for (int shift = 12; shift >= 0; shift -= 4)
            name.push_back(kHex[(code >> shift) & 0xF]);
    }
    return name;
}

std::string fileNameOf(const std::string &path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The 2-byte-unit coder cannot carry the last byte of an odd-length file;
// such a file is stored as it is instead, under its own entry's method.
std::uint8_t entryMethod(std::uint8_t packMethod, std::uint32_t size)
{
    // Under Rle16 a size of 7 gives Stored, while 6 and 0 keep Rle16.
    return (packMethod == Rle16 && size % 2 != 0) ? static_cast<std::uint8_t>(Stored) : packMethod;
}

} // namespace

CZTBinaryPackerSave::CZTBinaryPackerSave(IPackConsole &packConsole)
    : console(packConsole), head(makeFileHead())
{
}

CZTBinaryPackerSave::~CZTBinaryPackerSave()
{
    close();
}

bool CZTBinaryPackerSave::open(const std::string &packPath)
{
    close();
    // Read access too: leaving a file out may mean moving data already written.
    stream = openShared(packPath, L"w+b");
    head = makeFileHead();
    writePosition = 0;
    info = FileInfor();
    complete = true;
    failedWrite = false;
    return stream != nullptr;
}

bool CZTBinaryPackerSave::openReplacing(const std::string &packPath)
{
    close();
    head = makeFileHead();
    writePosition = 0;
    info = FileInfor();
    complete = true;
    failedWrite = false;
    // Created new, never opened over what someone else put there.
    for (unsigned attempt = 0; attempt < kTemporaryNames && !stream; ++attempt) {
        const std::string temporary = packPath + ".~" + std::to_string(attempt);
        errno = 0;
        stream = createNew(temporary, "w+b");
        if (stream) {
            targetPath = packPath;
            temporaryPath = temporary;
        } else if (errno != EEXIST) {
            break;
        }
    }
    return stream != nullptr;
}

bool CZTBinaryPackerSave::finish()
{
    if (temporaryPath.empty())
        return false;
    if (stream) {
        if (std::fclose(stream) != 0)
            failedWrite = true;
        stream = nullptr;
    }
    const std::string temporary = temporaryPath;
    temporaryPath.clear();
    entries.clear();
    fileList.clear();
    if (!failedWrite && renameReplacing(temporary, targetPath))
        return true;
    deleteFile(temporary);
    console.errf("----pack file not written : %s \n", targetPath.c_str());
    return false;
}

bool CZTBinaryPackerSave::close()
{
    if (stream) {
        if (std::fclose(stream) != 0)
            failedWrite = true;
        stream = nullptr;
    }
    // A pack begun beside its path and not finished is not put there.
    if (!temporaryPath.empty()) {
        deleteFile(temporaryPath);
        temporaryPath.clear();
    }
    entries.clear();
    fileList.clear();
    return true;
}

bool CZTBinaryPackerSave::packDirectory(const std::string &directory, std::uint8_t method)
{
    if (directory.empty()) {
        console.outf("Please Input Dir Name!\n");
        return false;
    }
    if (method < Stored || method > Lzss) {
        console.errf("----unknown pack method : %d \n", static_cast<int>(method));
        return false;
    }
    if (!stream) {
        console.errf("----no pack file is open, nothing packed : %s \n", directory.c_str());
        return false;
    }

    // Every pack starts from nothing, even on a reused object or file.
    head = makeFileHead();
    writePosition = 0;
    entries.clear();
    fileList.clear();
    complete = true;
    failedWrite = false;
    if (std::fflush(stream) != 0 || _chsize_s(_fileno(stream), 0) != 0 || _fseeki64(stream, 0, SEEK_SET) != 0) {
        failedWrite = true;
        console.errf("----write pack file failed !\n");
        return false;
    }

    rootPrefix = directory + "\\";
    if (walkDirectory(directory)) {
        console.outf("Successed Search Dir : %s \n", directory.c_str());
    } else {
        console.errf("----search dir failed : %s \n", directory.c_str());
        complete = false;
    }

    if (!writeHead() || !writeInfo(method) || !writeEntries()) {
        console.errf("----write pack file failed !\n");
        return false;
    }
    return complete;
}

bool CZTBinaryPackerSave::walkDirectory(const std::string &directory)
{
    struct Listed {
        std::string name;
        DWORD attributes;
        DWORD sizeHigh;
        DWORD sizeLow;
        bool fitsCodePage;
    };
    std::vector<Listed> listed;
    {
        const std::wstring pattern = systemPath(directory + "\\*.*");
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(pattern.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return false;
        do {
            const std::wstring wide(found.cFileName);
            if (wide.empty() || wide == L"." || wide == L"..")
                continue;
            const std::string name = toMultiByte(wide);
            // A name the code page cannot spell comes back as '?' or a
            // look-alike, which would name another file or none.
            const bool fits = !name.empty() && toWide(name) == wide;
            listed.push_back({fits ? name : unspellableName(wide), found.dwFileAttributes, found.nFileSizeHigh,
                              found.nFileSizeLow, fits});
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Each file system lists in its own order (Windows' ignores case);
    // the names' byte order makes a tree give the same pack everywhere.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed &a, const Listed &b) { return a.name < b.name; });

    for (const Listed &entry : listed) {
        const std::string path = directory + "\\" + entry.name;
        const std::string relative = path.substr(rootPrefix.size());
        const bool isDirectory = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;

        if (!entry.fitsCodePage) {
            if (isDirectory && !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT))
                ++head.dirCount;
            leaveOut(isDirectory ? "directory name outside the ANSI code page, not walked"
                                 : "name outside the ANSI code page",
                     path);
        } else if (isDirectory && (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            // A link or junction may lead back up the walk's own path, and
            // a tree of links multiplies without end: none is followed.
            leaveOut("directory link, not followed", path);
        } else if (isDirectory) {
            ++head.dirCount;
            // Below here even a one-byte file name would not fit an entry's
            // name field; this also ends a walk around a linked loop.
            if (relative.size() + 2 >= kEntryNameSize) {
                leaveOut("directory too deep for entry names", path);
                continue;
            }
            if (!walkDirectory(path)) {
                console.errf("----search dir failed : %s \n", path.c_str());
                complete = false;
            }
        } else if (entry.attributes & FILE_ATTRIBUTE_DEVICE) {
            leaveOut("not a regular file", path);
        } else if (leavesOutOwnPack(entry.name, path)) {
            continue;
        } else {
            acceptFile(path, relative, entry.sizeHigh, entry.sizeLow);
        }
    }
    return true;
}

// The three limits serve later steps: sizes and offsets held in 32 bits, the name copy in
// writeEntries(), and the end of the index. fileCount stays equal to the length of fileList.
void CZTBinaryPackerSave::acceptFile(const std::string &path, const std::string &relativeName, std::uint32_t sizeHigh,
                                     std::uint32_t sizeLow)
{
    if (sizeHigh != 0)
        return leaveOut("file of 4 GiB or more", path);
    if (relativeName.size() >= kEntryNameSize)
        return leaveOut("name of 128 bytes or more", path);
    if (head.fileCount >= kMaxEntries)
        return leaveOut("too many files for one pack", path);
    fileList.push_back(FileEntry{path, sizeHigh, sizeLow});
    ++head.fileCount;
}

bool CZTBinaryPackerSave::writeHead()
{
    unsigned char bytes[kFileHeadSize];
    putFileHead(bytes, head);
    if (!writeHere(bytes, sizeof bytes))
        return false;
    writePosition = static_cast<std::uint32_t>(kFileHeadSize);
    console.outf("Successed save FileHead !\n");
    return true;
}

bool CZTBinaryPackerSave::writeInfo(std::uint8_t method)
{
    info.infoLength = static_cast<std::uint32_t>(kFileInforSize);
    info.method = method;
    unsigned char bytes[kFileInforSize];
    putFileInfor(bytes, info);
    if (!writeHere(bytes, sizeof bytes))
        return false;
    writePosition += static_cast<std::uint32_t>(kFileInforSize);
    console.outf("Successed save FileInfor !\n");
    return true;
}

bool CZTBinaryPackerSave::writeEntries()
{
    // Index pass: every entry with placeholders, in one run.
    entries.clear();
    entries.reserve(fileList.size());
    unsigned char record[kFileAttribSize];
    for (const FileEntry &file : fileList) {
        const std::string relative = file.path.substr(rootPrefix.size());
        FileAttrib entry;
        std::memcpy(entry.name, relative.data(), relative.size());
        entry.method = entryMethod(info.method, file.sizeLow);
        entry.entryOffset = writePosition;
        entry.dataOffset = 0xFFFFFFFFu;
        entry.sizeHigh = file.sizeHigh;
        entry.storedSize = file.sizeLow;
        entry.originalSize = file.sizeLow;
        putFileAttrib(record, entry);
        if (!writeHere(record, sizeof record))
            return false;
        entries.push_back(entry);
        writePosition += static_cast<std::uint32_t>(kFileAttribSize);
    }

    // Data pass: one file in memory at a time.
    std::vector<bool> kept(fileList.size(), false);
    for (std::size_t i = 0; i < fileList.size(); ++i) {
        if (!writeData(i, kept))
            return false;
    }
    if (!dropLeftOutEntries(kept))
        return false;
    if (std::fflush(stream) != 0) {
        failedWrite = true;
        return false;
    }
    console.outf("Successed save FileAttrib !\n");
    return true;
}

bool CZTBinaryPackerSave::writeData(std::size_t index, std::vector<bool> &kept)
{
    const FileEntry &file = fileList[index];
    FileAttrib &entry = entries[index];

    Buffer buffer;
    if (!loadFile(file.path, file.sizeLow, buffer)) {
        complete = false;
        return true;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(buffer.data());

    const unsigned char *out = bytes;
    std::uint32_t outLength = file.sizeLow;
    unsigned char *codedBytes = nullptr;
    std::uint32_t codedLength = 0;
    const bool encoded = encodeEntry(entry.method, bytes, file.sizeLow, &codedBytes, &codedLength);
    // The coders' output comes from the C allocator.
    std::unique_ptr<unsigned char, void (*)(void *)> coded(codedBytes, CSimpleAlloc::release);
    if (entry.method != Stored) {
        out = coded.get();
        outLength = codedLength;
    }
    if (!encoded) {
        leaveOut("encoding failed", file.path);
        return true;
    }
    if (static_cast<std::uint64_t>(writePosition) + outLength > kMaxPackSize) {
        leaveOut("the pack would reach 4 GiB", file.path);
        return true;
    }

    const std::uint32_t dataOffset = writePosition;
    if (!writeHere(out, outLength))
        return false;
    writePosition += outLength;

    // Complete the entry: dataOffset, sizeHigh and storedSize lie side by side.
    unsigned char patch[12];
    putU32le(patch, dataOffset);
    putU32le(patch + 4, entry.sizeHigh);
    putU32le(patch + 8, outLength);
    if (!writeAt(static_cast<std::uint64_t>(entry.entryOffset) + 4, patch, sizeof patch) ||
        _fseeki64(stream, writePosition, SEEK_SET) != 0) {
        failedWrite = true;
        return false;
    }
    entry.dataOffset = dataOffset;
    entry.storedSize = outLength;
    kept[index] = true;
    return true;
}

// The index was written before the data; an entry whose data did not
// come is taken out by writing the index again without it and moving the
// data that follows up by the index's lost length.
bool CZTBinaryPackerSave::dropLeftOutEntries(const std::vector<bool> &kept)
{
    const std::size_t total = entries.size();
    const std::size_t keptCount = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), true));
    if (keptCount == total)
        return true;

    const std::uint64_t oldDataStart = kIndexOffset + static_cast<std::uint64_t>(kFileAttribSize) * total;
    const std::uint64_t newDataStart = kIndexOffset + static_cast<std::uint64_t>(kFileAttribSize) * keptCount;
    const std::uint64_t shift = oldDataStart - newDataStart;
    const std::uint64_t dataEnd = writePosition;

    std::vector<unsigned char> chunk(kMoveChunk);
    for (std::uint64_t from = oldDataStart; from < dataEnd;) {
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(kMoveChunk, dataEnd - from));
        if (_fseeki64(stream, static_cast<long long>(from), SEEK_SET) != 0 ||
            std::fread(chunk.data(), 1, length, stream) != length) {
            failedWrite = true;
            return false;
        }
        if (!writeAt(from - shift, chunk.data(), length))
            return false;
        from += length;
    }

    std::vector<FileAttrib> survivors;
    std::vector<FileEntry> survivingFiles;
    survivors.reserve(keptCount);
    survivingFiles.reserve(keptCount);
    for (std::size_t i = 0; i < total; ++i) {
        if (!kept[i])
            continue;
        FileAttrib entry = entries[i];
        entry.entryOffset = static_cast<std::uint32_t>(kIndexOffset + kFileAttribSize * survivors.size());
        entry.dataOffset = static_cast<std::uint32_t>(entry.dataOffset - shift);
        survivors.push_back(entry);
        survivingFiles.push_back(fileList[i]);
    }
    head.fileCount = static_cast<std::uint32_t>(keptCount);

    unsigned char headBytes[kFileHeadSize];
    putFileHead(headBytes, head);
    if (!writeAt(0, headBytes, sizeof headBytes))
        return false;
    unsigned char record[kFileAttribSize];
    for (const FileAttrib &entry : survivors) {
        putFileAttrib(record, entry);
        if (!writeAt(entry.entryOffset, record, sizeof record))
            return false;
    }

    writePosition = static_cast<std::uint32_t>(dataEnd - shift);
    if (std::fflush(stream) != 0 || _chsize_s(_fileno(stream), writePosition) != 0 ||
        _fseeki64(stream, writePosition, SEEK_SET) != 0) {
        failedWrite = true;
        return false;
    }
    entries.swap(survivors);
    fileList.swap(survivingFiles);
    return true;
}

bool CZTBinaryPackerSave::loadFile(const std::string &path, std::uint32_t size, Buffer &buffer)
{
    std::FILE *file = openShared(path, L"rb");
    if (!file) {
        console.outf("----open file failed : %s \n", path.c_str());
        leaveOut("cannot open file", path);
        return false;
    }
    if (!buffer.allocate(size)) {
        std::fclose(file);
        leaveOut("not enough memory for file", path);
        return false;
    }
    const std::size_t got = size ? std::fread(buffer.data(), 1, size, file) : 0;
    // One byte more than listed means the file grew since the walk: its
    // listed size would keep only a prefix of it.
    const bool grew = got == size && std::fgetc(file) != EOF;
    std::fclose(file);
    if (got != size) {
        leaveOut("cannot read file whole", path);
        return false;
    }
    if (grew) {
        leaveOut("file grew while packing", path);
        return false;
    }
    console.outf("---Successed save %s !---size: %ld byte---\n", path.c_str(), static_cast<long>(size));
    return true;
}

bool CZTBinaryPackerSave::writeAt(std::uint64_t position, const void *bytes, std::size_t length)
{
    if (_fseeki64(stream, static_cast<long long>(position), SEEK_SET) != 0) {
        failedWrite = true;
        return false;
    }
    return writeHere(bytes, length);
}

bool CZTBinaryPackerSave::writeHere(const void *bytes, std::size_t length)
{
    if (!writeFileBytes(stream, bytes, length)) {
        failedWrite = true;
        return false;
    }
    return true;
}

// A pack written into the tree it packs: the new one, under its temporary
// name, holds only part of itself; the one it replaces would be nested in
// it, and again at each run. Both are left out, named by the pack's path
// as the walk spells it.
// Windows' names ignore case: a name that matches this way is only a
// candidate, which the files' identities decide.
bool CZTBinaryPackerSave::leavesOutOwnPack(const std::string &name, const std::string &path)
{
    if (temporaryPath.empty())
        return false;
    const std::string targetName = fileNameOf(targetPath);
    const std::string temporaryName = fileNameOf(temporaryPath);
    if (sameNameIgnoringCase(name, temporaryName) && isSameFile(path, temporaryPath)) {
        leaveOut("the pack being written", path.substr(0, path.size() - (temporaryName.size() - targetName.size())));
        return true;
    }
    if (sameNameIgnoringCase(name, targetName) && isSameFile(path, targetPath)) {
        leaveOut("the earlier pack being replaced", path);
        return true;
    }
    return false;
}

void CZTBinaryPackerSave::leaveOut(const char *reason, const std::string &path)
{
    console.errf("----%s, left out of the pack : %s \n", reason, path.c_str());
    complete = false;
}

} // namespace ZT
