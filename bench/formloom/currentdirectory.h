#ifndef FORMLOOM_BENCH_CURRENTDIRECTORY_H
#define FORMLOOM_BENCH_CURRENTDIRECTORY_H

#include <filesystem>
#include <string>

namespace flbench {

// The compact loader finds its files below the current directory: this
// makes path current while it lives and puts the old one back.
class CurrentDirectory
{
public:
    explicit CurrentDirectory(const std::string &path);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory &) = delete;
    CurrentDirectory &operator=(const CurrentDirectory &) = delete;

    // False when path could not be made current.
    bool ok() const { return m_ok; }

private:
    std::filesystem::path m_old;
    bool m_ok;
};

} // namespace flbench

#endif
