/*
 * Reports errors through error codes instead of exceptions. If the old directory cannot be read,
 * no switch is tried and none is undone.
 */
#include "bench/formloom/currentdirectory.h"

#include <system_error>

namespace flbench {

CurrentDirectory::CurrentDirectory(const std::string &path)
{
    std::error_code error;
    m_old = std::filesystem::current_path(error);
    if (!error)
        std::filesystem::current_path(path, error);
    m_ok = !error;
}

CurrentDirectory::~CurrentDirectory()
{
    std::error_code error;
    if (!m_old.empty())
        std::filesystem::current_path(m_old, error);
}

} // namespace flbench
