#ifndef FORMLOOM_BENCH_BENCHDIRECTORY_H
#define FORMLOOM_BENCH_BENCHDIRECTORY_H

#include <string>

namespace flbench {

// A fresh temporary directory for a benchmark's files, removed with
// everything in it when the object goes. Its path is empty when none
// could be made.
class BenchDirectory
{
public:
    explicit BenchDirectory(const char *prefix);
    ~BenchDirectory();
    BenchDirectory(const BenchDirectory &) = delete;
    BenchDirectory &operator=(const BenchDirectory &) = delete;

    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace flbench

#endif
