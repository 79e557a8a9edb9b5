#ifndef ZT_FUZZ_FUZZSUPPORT_H
#define ZT_FUZZ_FUZZSUPPORT_H

// What the reader targets share: a failed property stops the run with its
// text (libFuzzer then saves the input), and a scratch directory per
// process that each input starts from empty.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>

namespace zt_fuzz {

inline void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

inline void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(out), "the scratch file can be written");
}

inline std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every path below root, relative to it with '/' between levels, links
// listed as themselves and never followed.
inline std::set<std::string> listTree(const std::string &root)
{
    namespace fs = std::filesystem;
    std::set<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        found.insert(fs::path(it->path()).lexically_relative(root).generic_string());
    return found;
}

// A directory of this process's own under the system's temporary
// directory, emptied by clear() and removed when the process ends.
class ScratchDir {
public:
    ScratchDir()
    {
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zt_fuzz_XXXXXX";
        check(::mkdtemp(&pattern[0]) != nullptr, "a scratch directory can be made");
        m_path = pattern;
    }
    ~ScratchDir()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string operator/(const std::string &relative) const { return m_path + "/" + relative; }

    // Removes everything below the directory, which stays.
    void clear() const
    {
        namespace fs = std::filesystem;
        std::error_code error;
        for (fs::directory_iterator it(m_path, error), end; !error && it != end; it.increment(error))
            fs::remove_all(it->path(), error);
    }

private:
    std::string m_path;
};

} // namespace zt_fuzz

#endif
