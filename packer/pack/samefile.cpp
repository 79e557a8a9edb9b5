#include "packer/pack/samefile.h"

#include "packer/pack/filecalls.h"
#include "platform/win32/fileapi.h"

namespace ZT {

bool fileIdentity(const std::string &path, FileIdentity &identity)
{
    const std::wstring wide = systemPath(path);
    if (wide.empty())
        return false;
    HANDLE file =
        CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL ok = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!ok)
        return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    return true;
}

bool isSameFile(const std::string &a, const std::string &b)
{
    FileIdentity first;
    FileIdentity second;
    return fileIdentity(a, first) && fileIdentity(b, second) && first == second;
}

} // namespace ZT
