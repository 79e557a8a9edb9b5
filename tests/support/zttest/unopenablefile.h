#ifndef ZT_TESTS_SUPPORT_ZTTEST_UNOPENABLEFILE_H
#define ZT_TESTS_SUPPORT_ZTTEST_UNOPENABLEFILE_H

#include <string>

namespace zttest {

// A directory entry that a listing shows as a file but that cannot be
// opened for reading, for as long as the object lives: on POSIX a dangling
// symbolic link, on Windows an empty file that this object holds open
// without sharing (links there need a privilege, and wine makes none).
class UnopenableFile {
public:
    explicit UnopenableFile(const std::string &path);
    ~UnopenableFile();
    UnopenableFile(const UnopenableFile &) = delete;
    UnopenableFile &operator=(const UnopenableFile &) = delete;

    // Whether the entry is there and cannot be opened.
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
#if defined(_WIN32)
    void *m_handle = nullptr; // the handle that holds the file
#endif
};

} // namespace zttest

#endif
