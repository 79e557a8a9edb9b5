#ifndef ZT_TESTS_SUPPORT_ZTTEST_TEMPDIR_H
#define ZT_TESTS_SUPPORT_ZTTEST_TEMPDIR_H

#include <string>

namespace zttest {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes. The constructor throws
// std::runtime_error when no directory can be made, so a test never goes on
// with an empty path and writes into the file system's root.
class TempDir {
public:
    // prefix names the directory ("<prefix>_XXXXXX") so a leftover one shows
    // which suite made it.
    explicit TempDir(const std::string &prefix = "zt_test");
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    bool ok() const { return !m_path.empty(); }
    const std::string &path() const { return m_path; }
    // "<path>/<relative>", joined as text: a relative path holding '\\' or
    // ".." is passed on untouched, as tests of path handling need.
    std::string file(const std::string &relative) const { return m_path + "/" + relative; }
    std::string operator/(const std::string &relative) const { return file(relative); }

    // Writes bytes to relative, making its parent directories, and gives its
    // path. Throws std::runtime_error when the file cannot be written.
    std::string write(const std::string &relative, const std::string &bytes) const;

private:
    std::string m_path;
};

} // namespace zttest

#endif
