#include "tests/support/zttest/currentdir.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zttest {

void CurrentDirectory::enter(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error)
        throw std::runtime_error("no working directory: " + error.message());
    std::filesystem::current_path(path, error);
    if (error)
        throw std::runtime_error("cannot enter " + path + ": " + error.message());
    if (m_previous.empty())
        m_previous = here.string();
}

bool CurrentDirectory::leave()
{
    if (m_previous.empty())
        return true;
    std::error_code error;
    std::filesystem::current_path(m_previous, error);
    m_previous.clear();
    return !error;
}

} // namespace zttest
