#include "tests/support/zttest/tempdir.h"

#include "tests/support/zttest/fileutil.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace zttest {

namespace fs = std::filesystem;

namespace {

// A test may leave a directory without permissions (to check an unreadable
// input); give every directory back to its owner so the tree can go.
void makeRemovable(const fs::path &path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    ::chmod(path.c_str(), S_IRWXU);
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        makeRemovable(it->path());
}

} // namespace

TempDir::TempDir(const std::string &prefix)
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        throw std::runtime_error("no temporary directory: " + ec.message());
    std::string pattern = (base / (prefix + "_XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot make a directory like " + pattern);
    m_path = buffer.data();
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(m_path, ec);
    if (!ec)
        return;
    makeRemovable(m_path);
    fs::remove_all(m_path, ec);
}

std::string TempDir::write(const std::string &relative, const std::string &bytes) const
{
    const std::string target = file(relative);
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
    writeFile(target, bytes);
    return target;
}

} // namespace zttest
