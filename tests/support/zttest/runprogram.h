#ifndef ZT_TESTS_SUPPORT_ZTTEST_RUNPROGRAM_H
#define ZT_TESTS_SUPPORT_ZTTEST_RUNPROGRAM_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zttest {

// status of a program that a signal ended (the signal is in ProgramResult::signal).
constexpr int kKilledBySignal = -1000;
// status of a program that could not be started (fork, chdir or exec failed;
// the reason is in ProgramResult::err).
constexpr int kNotStarted = -1001;

struct ProgramResult {
    int status = kNotStarted; // the exit code 0..255, or one of the values above
    int signal = 0;           // the signal that ended the program, else 0
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string cwd;                  // empty: the caller's working directory
    std::optional<std::string> input; // bytes for stdin; none: stdin is /dev/null
    std::string argv0;                // empty: the executable as given
    std::size_t addressLimit = 0;     // non-zero: RLIMIT_AS of the program, in bytes
};

// Runs executable (searched on PATH when it holds no '/') with args and
// waits for it, capturing stdout and stderr whatever their size.
ProgramResult runProgram(const std::string &executable, const std::vector<std::string> &args,
                         const RunOptions &options);
ProgramResult runProgram(const std::string &executable, const std::vector<std::string> &args,
                         const std::string &cwd, const std::optional<std::string> &input = std::nullopt);

} // namespace zttest

#endif
