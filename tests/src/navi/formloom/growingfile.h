#ifndef FORMLOOM_TESTS_GROWINGFILE_H
#define FORMLOOM_TESTS_GROWINGFILE_H

// Makes an XML file grow while it is read, as another process appending to
// it would: a piece of blanks after each piece the reader takes (through
// Basalt's read hook), up to a bound far above the few bytes a test's file
// holds when it is opened. For as long as the object lives.

#include "platform/basalt/xmlfile.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fltest {

class CGrowingFile
{
public:
    static constexpr std::size_t kPiece = 64 * 1024;
    static constexpr std::size_t kBound = 16 * 1024 * 1024;

    explicit CGrowingFile(const std::string &path) : m_previous(ZT::zt_setXmlReadHook(&grow))
    {
        s_path = path;
        s_appended = 0;
    }
    ~CGrowingFile() { ZT::zt_setXmlReadHook(m_previous); }
    CGrowingFile(const CGrowingFile &) = delete;
    CGrowingFile &operator=(const CGrowingFile &) = delete;

    // The bytes appended so far: one piece for each piece read.
    static std::size_t appended() { return s_appended; }

private:
    static void grow(const char *path)
    {
        std::error_code error;
        if (s_appended >= kBound || !std::filesystem::equivalent(path, s_path, error))
            return;
        if (std::FILE *file = std::fopen(s_path.c_str(), "ab")) {
            const std::string blanks(kPiece, ' ');
            s_appended += std::fwrite(blanks.data(), 1, blanks.size(), file);
            std::fclose(file);
        }
    }

    ZT::ZtXmlReadHook m_previous;
    static inline std::string s_path;
    static inline std::size_t s_appended = 0;
};

} // namespace fltest

#endif
