/*
 * Creates a directory under /tmp on construction and deletes its whole tree through the shell on
 * destruction, where a failure is merely printed.
 */
#ifndef ZT_TESTS_PLATFORM_WIN32_WIN32TESTDIR_H
#define ZT_TESTS_PLATFORM_WIN32_WIN32TESTDIR_H

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh temporary directory, removed with its content at the end.
class Win32TestDir {
public:
    Win32TestDir()
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
        char pattern[] = "/tmp/zt_win32test_XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("mkdtemp failed");
        root = pattern;
    }
    ~Win32TestDir()
    {
        const std::string command = "rm -rf '" + root + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", root.c_str());
    }
    // A copy would remove the same directory a second time, or while the other object still uses
    // it.
    Win32TestDir(const Win32TestDir &) = delete;
    Win32TestDir &operator=(const Win32TestDir &) = delete;
    const std::string &path() const { return root; }

private:
    std::string root;
};

#endif
