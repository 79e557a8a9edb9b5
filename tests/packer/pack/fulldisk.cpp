/*
 * Runs the packer with a cap on how large a file it may write, so that tests can meet a full disk
 * at a chosen byte. The cap is set either on a forked child through the system's resource limit,
 * or inside this process through the packer's own write limit, the one way offered on Windows.
 * Both paths give back exit status, out and err in the same form, so a test can loop over the ways
 * and expect the same results.
 */
#include "tests/packer/pack/fulldisk.h"

#include "packer/pack/filewrite.h"
#include "packer/pack/packerprogram.h"
#include "tests/packer/pack/recordingconsole.h"

#include <filesystem>
#if !defined(_WIN32)
#include <csignal>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace packtest {

namespace {

#if !defined(_WIN32)
// The program's output goes to pipes, which the limit does not touch.
RunResult runWithFileSizeLimit(const std::vector<std::string> &args, const std::string &cwd, rlim_t limit)
{
    RunResult result;
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        const struct rlimit fileSize = {limit, limit};
        // By default this signal kills a process that writes past the limit. Ignored, which lasts
        // through execv, it lets the write fail with an error the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
        if (chdir(cwd.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            _exit(126);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(VEMPACKERWIN_PATH));
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(VEMPACKERWIN_PATH, argv.data());
        _exit(127);
    }
    // The parent must drop its write ends, or the reads below would never see end of file.
    close(out[1]);
    close(err[1]);
    struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *texts[2] = {&result.out, &result.err};
    int open = 2;
    // Both pipes are drained together: read one after the other, a child blocked on the full
    // second pipe would never close the first.
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so the closed pipe no longer wakes the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : zttest::kKilledBySignal;
    return result;
}
#endif

RunResult runWithWriteSeam(const std::vector<std::string> &args, const std::string &cwd, std::uint64_t limit)
{
    ZT::setFileSizeLimitForTests(limit);
    const RunResult result = runPackerInThisProcess(args, cwd);
    // The limit outlives the run, so it is lifted before anything else in this process writes.
    ZT::setFileSizeLimitForTests(ZT::kNoFileSizeLimit);
    return result;
}

} // namespace

RunResult runPackerInThisProcess(const std::vector<std::string> &args, const std::string &cwd)
{
    std::vector<const char *> argv = {VEMPACKERWIN_PATH};
    for (const std::string &arg : args)
        argv.push_back(arg.c_str());
    RecordingConsole console;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(cwd);
    const int status = ZT::runVemPacker(static_cast<int>(argv.size()), argv.data(), console);
    std::filesystem::current_path(before);
    RunResult result;
    // Keeps the low eight bits, as a process exit does: -1 becomes 255.
    result.status = status & 0xFF;
    result.out = console.outText;
    result.err = console.errText;
    return result;
}

std::vector<FullDisk> fullDiskWays()
{
#if defined(_WIN32)
    return {FullDisk::WriteSeam};
#else
    return {FullDisk::ProcessFileSizeLimit, FullDisk::WriteSeam};
#endif
}

const char *nameOf(FullDisk way)
{
    return way == FullDisk::WriteSeam ? "the packer's file size seam" : "a file size limit on the process";
}

RunResult runPackerOnFullDisk(FullDisk way, const std::vector<std::string> &args, const std::string &cwd,
                              std::uint64_t limit)
{
#if !defined(_WIN32)
    if (way == FullDisk::ProcessFileSizeLimit)
        return runWithFileSizeLimit(args, cwd, static_cast<rlim_t>(limit));
#endif
    return runWithWriteSeam(args, cwd, limit);
}

} // namespace packtest
