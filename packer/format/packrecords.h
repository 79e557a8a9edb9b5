#ifndef ZT_PACKER_FORMAT_PACKRECORDS_H
#define ZT_PACKER_FORMAT_PACKRECORDS_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZT {

// Sizes on disk; records are serialised field by field, little-endian.
constexpr std::size_t kFileHeadSize = 268;
constexpr std::size_t kFileInforSize = 8;
constexpr std::size_t kFileAttribSize = 152;
constexpr std::size_t kIndexOffset = kFileHeadSize + kFileInforSize; // 276
constexpr std::size_t kSignatureSize = 256;
constexpr std::size_t kEntryNameSize = 128;
constexpr std::size_t kFileAttribNameOffset = 21; // of the name field in a FileAttrib on disk
constexpr std::size_t kMaxEntryNameLength = kEntryNameSize - 1; // the terminator must fit
constexpr char kPackSignature[] = "Vem-Pack-1.8.0.1"; // 16 characters and a zero byte

struct FileHead {
    char signature[kSignatureSize] = {};
    std::uint32_t dirCount = 0;
    std::uint32_t fileCount = 0;
    char formatVersion[2] = {'1', '8'};
    char reserved[2] = {};
};

struct FileInfor {
    std::uint32_t infoLength = kFileInforSize;
    std::uint8_t method = 0;
    std::uint8_t reserved[3] = {};
};

struct FileAttrib {
    std::uint32_t entryOffset = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t sizeHigh = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t originalSize = 0;
    std::uint8_t method = 0;
    char name[kEntryNameSize] = {}; // zero-terminated, zero-filled after the terminator
    std::uint8_t reserved[3] = {};
};

// A head carrying the signature text, counts 0 and version "18".
FileHead makeFileHead();
// True when the signature field holds exactly the signature and its terminator.
bool hasPackSignature(const FileHead &head);

void putFileHead(unsigned char *out, const FileHead &head);   // writes kFileHeadSize bytes
FileHead getFileHead(const unsigned char *in);                // reads kFileHeadSize bytes
void putFileInfor(unsigned char *out, const FileInfor &info); // kFileInforSize bytes
FileInfor getFileInfor(const unsigned char *in);
void putFileAttrib(unsigned char *out, const FileAttrib &attrib); // kFileAttribSize bytes
FileAttrib getFileAttrib(const unsigned char *in);

// The entry's name up to its first zero byte, never reading past the field
// (a damaged index may hold a name without terminator).
std::string entryName(const FileAttrib &attrib);
// Stores name zero-filled; false, leaving the entry as it was, for a name of
// more than kMaxEntryNameLength bytes or one holding a zero byte.
bool setEntryName(FileAttrib &attrib, const std::string &name);

} // namespace ZT

#endif
