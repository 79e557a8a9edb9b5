#include "packer/format/packrecords.h"

#include <cstring>

#include "packer/format/byteorder.h"

namespace ZT {

namespace {

// Field offsets inside the records on disk.
constexpr std::size_t kHeadDirCount = 256;
constexpr std::size_t kHeadFileCount = 260;
constexpr std::size_t kHeadFormatVersion = 264;
constexpr std::size_t kHeadReserved = 266;

constexpr std::size_t kInforLength = 0;
constexpr std::size_t kInforMethod = 4;
constexpr std::size_t kInforReserved = 5;

constexpr std::size_t kAttribEntryOffset = 0;
constexpr std::size_t kAttribDataOffset = 4;
constexpr std::size_t kAttribSizeHigh = 8;
constexpr std::size_t kAttribStoredSize = 12;
constexpr std::size_t kAttribOriginalSize = 16;
constexpr std::size_t kAttribMethod = 20;
constexpr std::size_t kAttribName = kFileAttribNameOffset;
constexpr std::size_t kAttribReserved = 149;

std::size_t boundedLength(const char *text, std::size_t field)
{
    const void *zero = std::memchr(text, 0, field);
    return zero ? static_cast<std::size_t>(static_cast<const char *>(zero) - text) : field;
}

// A text field is written up to its terminator and zero after it, so that
// whatever the caller left behind the text never reaches the pack.
void putTextField(unsigned char *out, const char *text, std::size_t field)
{
    std::memset(out, 0, field);
    std::memcpy(out, text, boundedLength(text, field));
}

} // namespace

FileHead makeFileHead()
{
    FileHead head;
    // The 17 bytes include the terminator; the rest of the field is zero from the initialiser.
    std::memcpy(head.signature, kPackSignature, sizeof kPackSignature);
    return head;
}

bool hasPackSignature(const FileHead &head)
{
    // Comparing the terminator too rejects a longer text that merely begins with the signature;
    // bytes after it are ignored.
    return std::memcmp(head.signature, kPackSignature, sizeof kPackSignature) == 0;
}

void putFileHead(unsigned char *out, const FileHead &head)
{
    putTextField(out, head.signature, kSignatureSize);
    putU32le(out + kHeadDirCount, head.dirCount);
    putU32le(out + kHeadFileCount, head.fileCount);
    std::memcpy(out + kHeadFormatVersion, head.formatVersion, sizeof head.formatVersion);
    // Whatever head.reserved holds is not written, so a head read and put back can differ in these
    // two bytes.
    std::memset(out + kHeadReserved, 0, kFileHeadSize - kHeadReserved);
}

FileHead getFileHead(const unsigned char *in)
{
    FileHead head;
    std::memcpy(head.signature, in, kSignatureSize);
    head.dirCount = getU32le(in + kHeadDirCount);
    head.fileCount = getU32le(in + kHeadFileCount);
    std::memcpy(head.formatVersion, in + kHeadFormatVersion, sizeof head.formatVersion);
    std::memcpy(head.reserved, in + kHeadReserved, sizeof head.reserved);
    return head;
}

void putFileInfor(unsigned char *out, const FileInfor &info)
{
    putU32le(out + kInforLength, info.infoLength);
    out[kInforMethod] = info.method;
    std::memset(out + kInforReserved, 0, kFileInforSize - kInforReserved);
}

FileInfor getFileInfor(const unsigned char *in)
{
    FileInfor info;
    info.infoLength = getU32le(in + kInforLength);
    // A raw byte: values outside PackMethod come through unchanged.
    info.method = in[kInforMethod];
    std::memcpy(info.reserved, in + kInforReserved, sizeof info.reserved);
    return info;
}

void putFileAttrib(unsigned char *out, const FileAttrib &attrib)
{
    putU32le(out + kAttribEntryOffset, attrib.entryOffset);
    putU32le(out + kAttribDataOffset, attrib.dataOffset);
    putU32le(out + kAttribSizeHigh, attrib.sizeHigh);
    putU32le(out + kAttribStoredSize, attrib.storedSize);
    putU32le(out + kAttribOriginalSize, attrib.originalSize);
    out[kAttribMethod] = attrib.method;
    putTextField(out + kAttribName, attrib.name, kEntryNameSize);
    std::memset(out + kAttribReserved, 0, kFileAttribSize - kAttribReserved);
}

FileAttrib getFileAttrib(const unsigned char *in)
{
    FileAttrib attrib;
    attrib.entryOffset = getU32le(in + kAttribEntryOffset);
    attrib.dataOffset = getU32le(in + kAttribDataOffset);
    attrib.sizeHigh = getU32le(in + kAttribSizeHigh);
    attrib.storedSize = getU32le(in + kAttribStoredSize);
    attrib.originalSize = getU32le(in + kAttribOriginalSize);
    attrib.method = in[kAttribMethod];
    // The whole field is copied and may hold no zero byte, so read it as text through entryName().
    std::memcpy(attrib.name, in + kAttribName, kEntryNameSize);
    std::memcpy(attrib.reserved, in + kAttribReserved, sizeof attrib.reserved);
    return attrib;
}

std::string entryName(const FileAttrib &attrib)
{
    return std::string(attrib.name, boundedLength(attrib.name, kEntryNameSize));
}

bool setEntryName(FileAttrib &attrib, const std::string &name)
{
    if (name.size() > kMaxEntryNameLength || name.find('\0') != std::string::npos)
        return false;
    // Clearing first keeps the tail of a longer earlier name out of the record.
    std::memset(attrib.name, 0, kEntryNameSize);
    std::memcpy(attrib.name, name.data(), name.size());
    return true;
}

} // namespace ZT
