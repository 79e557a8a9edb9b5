/*
 * Creates a uniquely named directory under the system's temporary path and removes the whole tree
 * on destruction. If creation fails the stored path stays empty, so check ok() before building
 * names with file() or write().
 */
#ifndef BASALT_SYSTEM_TESTS_TEMPDIR_H
#define BASALT_SYSTEM_TESTS_TEMPDIR_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "basalt_system_XXXXXX").string();
        if (mkdtemp(&pattern[0]) != nullptr)
            m_path = pattern;
    }
    ~TempDir()
    {
        // Collects a removal error instead of throwing it, as an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the same directory a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    bool ok() const { return !m_path.empty(); }
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

    // Writes bytes to name (which may hold subdirectories) and gives its path.
    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::filesystem::path target = std::filesystem::path(m_path) / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary);
        out << bytes;
        return target.string();
    }

private:
    std::string m_path;
};

#endif
