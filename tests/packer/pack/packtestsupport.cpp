/*
 * Gives the pack tests their own view of files and of the pack format, so that expected results do
 * not come from the library under test. File helpers pass their paths through nativePath where
 * long Windows paths matter, and listTree turns a directory into a sorted list that can be
 * compared directly. The pack builders append fixed-size records, and buildPack joins them as
 * head, info, index and data. The offsets in the index are computed from those record sizes, so a
 * changed size has to be followed through all the builders.
 */
#include "tests/packer/pack/packtestsupport.h"

#include "tests/support/zttest/fileutil.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace packtest {

namespace fs = std::filesystem;

namespace {

// A name as the tests spell paths: in the ANSI code page on Windows (the
// library's narrow strings are UTF-8 there), the bytes on POSIX.
std::string narrowName(const fs::path &name)
{
#if defined(_WIN32)
    const std::wstring wide = name.wstring();
    // The length is passed explicitly, so the count contains no terminating zero and the string
    // gets just the converted characters.
    const int needed = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0)
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &narrow[0], needed, nullptr,
                            nullptr);
    return narrow;
#else
    return name.string();
#endif
}

#if defined(_WIN32)
// Below this the plain form reaches every call (CreateDirectory's limit).
constexpr std::size_t kPlainPathLimit = MAX_PATH - 12;
#endif

// The entries of directory dir, each with whether it is a directory (a
// link is not one). On Windows through the system's own search: the C
// library's directory listing and status stop at MAX_PATH.
std::vector<std::pair<std::string, bool>> entriesOf(const std::string &dir)
{
    std::vector<std::pair<std::string, bool>> entries;
#if defined(_WIN32)
    const std::wstring pattern = nativePath(dir).wstring() + L"\\*";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        // Masking both flags and comparing with the directory flag alone makes a directory that is
        // also a reparse point count as a non-directory, so collect does not follow it and cannot
        // loop through it.
        const DWORD kind = found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
        entries.emplace_back(narrowName(fs::path(name)), kind == FILE_ATTRIBUTE_DIRECTORY);
    } while (FindNextFileW(search, &found));
    FindClose(search);
#else
    std::error_code ec;
    // A directory that cannot be opened gives an end iterator at once, and so an empty list
    // instead of an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.emplace_back(narrowName(it->path().filename()), fs::is_directory(it->symlink_status(ec)));
#endif
    // The system returns names in no promised order; sorting lets callers compare whole lists.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void collect(const std::string &root, const std::string &relative, std::vector<std::pair<std::string, Bytes>> &out)
{
    // Goes depth first and adds files only, so empty directories leave no trace. A directory's
    // files stand at the place of its name: exc/a.png and exc/b.png come before x.png.
    for (const auto &entry : entriesOf(relative.empty() ? root : root + "/" + relative)) {
        const std::string rel = relative.empty() ? entry.first : relative + "/" + entry.first;
        if (entry.second)
            collect(root, rel, out);
        else
            out.emplace_back(rel, readFile(root + "/" + rel));
    }
}

} // namespace

unsigned hardLinkCount(const std::string &path)
{
#if defined(_WIN32)
    // The C library's stat says 1 whatever the count is.
    HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known ? static_cast<unsigned>(info.nNumberOfLinks) : 0;
#else
    struct stat st {
    };
    // lstat does not follow a symbolic link, so the count is that of the link itself.
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_nlink) : 0;
#endif
}

fs::path nativePath(const std::string &path)
{
#if defined(_WIN32)
    std::wstring wide;
    const int needed = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (needed > 0) {
        wide.resize(static_cast<std::size_t>(needed));
        MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], needed);
    }
    // A path already in the long form is returned untouched, since a second prefix would spoil it.
    if (wide.compare(0, 4, L"\\\\?\\") == 0)
        return fs::path(wide);
    // With no buffer the call returns the needed size including the terminating zero; the second
    // call returns the length without it. A second result of full or more therefore means the path
    // did not fit, and the plain form is used.
    const DWORD full = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring absolute(full, L'\0');
    const DWORD got = full ? GetFullPathNameW(wide.c_str(), full, &absolute[0], nullptr) : 0;
    if (got == 0 || got >= full)
        return fs::path(wide);
    absolute.resize(got);
    // The limit is 260 - 12 = 248, measured on the absolute path, because a short relative path
    // may still stand for a long one. Below it the path goes back as it was given, relative or
    // not.
    if (absolute.size() < kPlainPathLimit)
        return fs::path(wide);
    // A network path \\server\share becomes \\?\UNC\server\share, its two leading backslashes
    // replaced by the prefix.
    if (absolute.compare(0, 2, L"\\\\") == 0)
        return fs::path(L"\\\\?\\UNC\\" + absolute.substr(2));
    return fs::path(L"\\\\?\\" + absolute);
#else
    return fs::path(path);
#endif
}

void writeFile(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(nativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check that follows also catches a write that fails only
    // at that point.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void writeText(const std::string &path, const std::string &text)
{
    writeFile(path, textBytes(text));
}

void makeDir(const std::string &path)
{
    std::error_code ec;
    // A directory that already exists is no error here, so a repeated call does not throw.
    fs::create_directory(nativePath(path), ec);
    if (ec)
        throw std::runtime_error("cannot make " + path);
}

void makeDirs(const std::string &path)
{
    std::error_code ec;
    fs::create_directories(nativePath(path), ec);
    if (ec)
        throw std::runtime_error("cannot make " + path);
}

bool ignoresCase(const std::string &dir)
{
    writeText(dir + "/case.probe", "probe");
    const bool ignored = exists(dir + "/CASE.PROBE");
    std::error_code ec;
    fs::remove(nativePath(dir + "/case.probe"), ec);
    return ignored;
}

bool exists(const std::string &path)
{
#if defined(_WIN32)
    return GetFileAttributesW(nativePath(path).wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    std::error_code ec;
    // Looks at the name itself, so a link whose target is gone still exists.
    return fs::exists(fs::symlink_status(path, ec));
#endif
}

Bytes readFile(const std::string &path)
{
    std::ifstream in(nativePath(path), std::ios::binary);
    Bytes bytes;
    char block[1 << 16];
    // The last, partly filled block makes read fail although gcount is above zero, so both are
    // tested to keep the tail. A file that cannot be opened yields no bytes, the same as an empty
    // one.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.insert(bytes.end(), block, block + in.gcount());
    return bytes;
}

Bytes textBytes(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

std::vector<std::pair<std::string, Bytes>> listTree(const std::string &root)
{
    std::vector<std::pair<std::string, Bytes>> out;
    collect(root, "", out);
    return out;
}

void appendU32(Bytes &out, std::uint32_t value)
{
    // Lowest byte first: 276 is 0x114 and becomes 14 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint32_t u32At(const Bytes &bytes, std::size_t offset)
{
    // at() throws when the pack is too short, so a truncated file fails the test instead of being
    // read past its end.
    return static_cast<std::uint32_t>(bytes.at(offset)) | static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8 |
           static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16 | static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}

Bytes packHead(std::uint32_t dirCount, std::uint32_t fileCount)
{
    Bytes head = textBytes("Vem-Pack-1.8.0.1");
    // The 16 characters are padded with zeros to 256; two counts and four more bytes bring the
    // head to 268, with the file count at offset 260.
    head.resize(256, 0);
    appendU32(head, dirCount);
    appendU32(head, fileCount);
    head.push_back('1');
    head.push_back('8');
    head.push_back(0);
    head.push_back(0);
    return head;
}

Bytes packInfo(std::uint8_t method)
{
    Bytes info;
    appendU32(info, 8);
    info.push_back(method);
    info.resize(8, 0);
    return info;
}

Bytes packEntry(std::uint32_t entryOffset, std::uint32_t dataOffset, std::uint32_t sizeHigh, std::uint32_t storedSize,
                std::uint32_t originalSize, std::uint8_t method, const std::string &name)
{
    Bytes entry;
    appendU32(entry, entryOffset);
    appendU32(entry, dataOffset);
    appendU32(entry, sizeHigh);
    appendU32(entry, storedSize);
    appendU32(entry, originalSize);
    entry.push_back(method);
    Bytes nameField(128, 0);
    // A longer name is cut at 128 bytes, and one of 128 or more leaves no zero in the field.
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(name.size(), 128)),
              nameField.begin());
    entry.insert(entry.end(), nameField.begin(), nameField.end());
    // Five numbers, the method and the name make 20 + 1 + 128 = 149 bytes; three zeros fill the
    // entry to 152.
    entry.resize(152, 0);
    return entry;
}

Bytes buildPack(const std::vector<StoredFile> &files, std::uint32_t dirCount)
{
    Bytes pack = packHead(dirCount, static_cast<std::uint32_t>(files.size()));
    // The info record takes the first file's method, or 1 for an empty pack, while each entry
    // keeps its own.
    const Bytes info = packInfo(files.empty() ? 1 : files[0].method);
    pack.insert(pack.end(), info.begin(), info.end());
    std::uint32_t dataOffset = static_cast<std::uint32_t>(276 + 152 * files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const StoredFile &f = files[i];
        // Data goes in as given, with its length as both stored and original size; nothing is
        // compressed here.
        const Bytes entry = packEntry(static_cast<std::uint32_t>(276 + 152 * i), dataOffset, 0,
                                      static_cast<std::uint32_t>(f.data.size()),
                                      static_cast<std::uint32_t>(f.data.size()), f.method, f.name);
        pack.insert(pack.end(), entry.begin(), entry.end());
        dataOffset += static_cast<std::uint32_t>(f.data.size());
    }
    for (const StoredFile &f : files)
        pack.insert(pack.end(), f.data.begin(), f.data.end());
    return pack;
}

std::string searchOutput(const std::string &cwd)
{
#if defined(_WIN32)
    (void)cwd;
    return "d:\\sample.jpg";
#else
    return cwd + "/d:/sample.jpg";
#endif
}

bool searchOutputDriveExists()
{
#if defined(_WIN32)
    return GetDriveTypeA("D:\\") != DRIVE_NO_ROOT_DIR;
#else
    return true;
#endif
}

RunResult runPacker(const std::vector<std::string> &args, const std::string &cwd)
{
    return zttest::runProgram(VEMPACKERWIN_PATH, args, cwd);
}

} // namespace packtest
