#ifndef ZT_TESTS_PACKER_PACK_PACKTESTSUPPORT_H
#define ZT_TESTS_PACKER_PACK_PACKTESTSUPPORT_H

// Temporary trees, file helpers, hand-built pack bytes and a runner for the
// built VemPackerWin, shared by the pack tests.

#include "tests/support/zttest/runprogram.h"
#include "tests/support/zttest/tempdir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace packtest {

using Bytes = std::vector<unsigned char>;

// A fresh directory, removed with everything in it when the object goes;
// tmp / "a/b" is its path joined with a relative one.
class TempDir : public zttest::TempDir {
public:
    TempDir() : zttest::TempDir("zt_packtest") {}
};

// Each of these reaches paths longer than MAX_PATH too (nativePath).
void writeFile(const std::string &path, const Bytes &bytes);
void writeText(const std::string &path, const std::string &text);
void makeDir(const std::string &path);
bool exists(const std::string &path);
Bytes readFile(const std::string &path);
Bytes textBytes(const std::string &text);
// How many names the file at path has (1 for a file without hard links);
// 0 when it cannot be told.
unsigned hardLinkCount(const std::string &path);
// Every file below root as "a/b/c" -> bytes, for comparing trees.
std::vector<std::pair<std::string, Bytes>> listTree(const std::string &root);
// Whether the file system under directory dir takes names that differ in
// letter case only for one (it leaves a probe file there meanwhile).
bool ignoresCase(const std::string &dir);
// Makes the directory and every missing one above it.
void makeDirs(const std::string &path);
// path as the system's wide calls take it: on Windows in the code page,
// and in the \\?\ form once it is too long for the plain one (made here,
// not by the library under test); elsewhere as it is.
std::filesystem::path nativePath(const std::string &path);

// Little-endian pieces, written here rather than with the library's own helpers.
void appendU32(Bytes &out, std::uint32_t value);
std::uint32_t u32At(const Bytes &bytes, std::size_t offset);

// The 268-byte head and 8-byte info record as a writer of this format
// produces them (zero bytes wherever the format gives no meaning).
Bytes packHead(std::uint32_t dirCount, std::uint32_t fileCount);
Bytes packInfo(std::uint8_t method);
// One 152-byte index entry.
Bytes packEntry(std::uint32_t entryOffset, std::uint32_t dataOffset, std::uint32_t sizeHigh, std::uint32_t storedSize,
                std::uint32_t originalSize, std::uint8_t method, const std::string &name);

struct StoredFile {
    std::string name;
    Bytes data;
    std::uint8_t method = 1;
};
// A well-formed pack of the given entries, data in index order.
Bytes buildPack(const std::vector<StoredFile> &files, std::uint32_t dirCount = 0);

// status is the exit status as the shell sees it (-1 is 255).
using RunResult = zttest::ProgramResult;
// Where "-s" writes the entry it finds: d:\sample.jpg. Over POSIX that is
// the file sample.jpg in a directory "d:" below the working directory cwd;
// on Windows it is the root of drive D, one file for every test at once
// (the suites that write it hold a ctest resource lock there).
std::string searchOutput(const std::string &cwd);
// Whether searchOutput can be written at all: Windows may have no drive D.
bool searchOutputDriveExists();

// Runs VemPackerWin with the given arguments in directory cwd.
RunResult runPacker(const std::vector<std::string> &args, const std::string &cwd);

} // namespace packtest

#endif
