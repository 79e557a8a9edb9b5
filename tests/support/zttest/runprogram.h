#ifndef ZT_TESTS_SUPPORT_ZTTEST_RUNPROGRAM_H
#define ZT_TESTS_SUPPORT_ZTTEST_RUNPROGRAM_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zttest {

// status of a program that a signal ended (the signal is in ProgramResult::signal);
// on Windows, of one that an exception ended (its code, such as 0xC0000005,
// is in ProgramResult::signal).
constexpr int kKilledBySignal = -1000;
// status of a program that could not be started (fork, chdir or exec failed,
// on Windows CreateProcess; the reason is in ProgramResult::err).
constexpr int kNotStarted = -1001;

struct ProgramResult {
    int status = kNotStarted; // the exit code's low byte 0..255, or one of the values above
    int signal = 0;           // the signal (exception code) that ended the program, else 0
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string cwd;                  // empty: the caller's working directory
    std::optional<std::string> input; // bytes for stdin; none: stdin is /dev/null (NUL)
    std::string argv0;                // empty: the executable as given
    std::size_t addressLimit = 0;     // non-zero: RLIMIT_AS of the program, in bytes;
                                      // Windows has none: the program is not started
};

// Runs executable (searched on PATH when it holds no '/', on Windows no
// '\\' either, ".exe" added there) with args and waits for it, capturing
// stdout and stderr whatever their size. On Windows the arguments are
// quoted into one command line that the C runtime splits back unchanged.
ProgramResult runProgram(const std::string &executable, const std::vector<std::string> &args,
                         const RunOptions &options);
ProgramResult runProgram(const std::string &executable, const std::vector<std::string> &args,
                         const std::string &cwd, const std::optional<std::string> &input = std::nullopt);

} // namespace zttest

#endif
