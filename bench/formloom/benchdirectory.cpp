/*
 * Asks mkdtemp for a fresh directory below the system's temporary one. m_path is set only on
 * success, so after a failure the destructor has nothing to remove.
 */
#include "bench/formloom/benchdirectory.h"

#include <filesystem>
#include <system_error>

#include <stdlib.h>

namespace flbench {

BenchDirectory::BenchDirectory(const char *prefix)
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "_XXXXXX")).string();
    if (!error && mkdtemp(&pattern[0]) != nullptr)
        m_path = pattern;
}

BenchDirectory::~BenchDirectory()
{
    if (m_path.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

} // namespace flbench
