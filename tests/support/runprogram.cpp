/*
 * Runs a program with fork and execvp on POSIX and collects its exit status or ending signal and
 * both output streams. Close-on-exec pipes carry the streams and a report from a child that fails
 * before the program starts. The parent closes its copies of the child's ends, reads the report,
 * moves all stream data in one poll loop and reaps the child last. Failed setup and a failed start
 * come back as text in err, not as exceptions.
 */
#include "tests/support/zttest/runprogram.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zttest {

namespace {

// What the child tells the parent through the close-on-exec pipe when it
// cannot get as far as the program.
enum class Stage : int { StdinNull, Chdir, Limit, Exec };

// Travels as raw bytes between two copies of one process, and is small enough for a pipe to take
// in one atomic write.
struct ChildFailure {
    Stage stage;
    int error;
};

// Owns one descriptor, so each early return in runProgram releases the pipes made so far. -1 means
// closed or never opened, and the poll loop goes by it to tell which streams are still live.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { close(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Makes a second close a no-op: runProgram closes several ends by hand before the
        // destructors run.
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// The flag is set as the pipe is made, so a program started by another thread in between cannot
// inherit an end and hold off end of file.
bool openPipe(int (&fds)[2])
{
    return ::pipe2(fds, O_CLOEXEC) == 0;
}

[[noreturn]] void failInChild(int reportFd, Stage stage)
{
    // errno is taken before write can change it. The _exit below skips the atexit handlers and
    // stdio buffers copied from the parent.
    const ChildFailure failure{stage, errno};
    ssize_t ignored = ::write(reportFd, &failure, sizeof failure);
    (void)ignored;
    ::_exit(127);
}

std::string describe(const ChildFailure &failure, const std::string &executable, const RunOptions &options)
{
    const std::string reason = std::strerror(failure.error);
    switch (failure.stage) {
    case Stage::StdinNull:
        return "cannot open /dev/null: " + reason;
    case Stage::Chdir:
        return "cannot change to " + options.cwd + ": " + reason;
    case Stage::Limit:
        return "cannot limit the address space: " + reason;
    // A failed dup2 is reported under this stage too, so it also reads as "cannot run".
    case Stage::Exec:
        break;
    }
    return "cannot run " + executable + ": " + reason;
}

// Writing to a program that has closed its stdin raises SIGPIPE in the
// writing thread; keep it blocked while the program runs and swallow one
// that this run raised, so the test process is not killed.
class SigpipeBlock {
public:
    SigpipeBlock()
    {
        sigset_t pipeOnly;
        sigemptyset(&pipeOnly);
        sigaddset(&pipeOnly, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE pending from before is not this run's. Pending signals of one kind merge into
        // one, so the destructor could not tell them apart and then leaves it alone.
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly, &m_previous);
    }
    ~SigpipeBlock()
    {
        if (!m_wasPending) {
            sigset_t pipeOnly;
            sigemptyset(&pipeOnly);
            sigaddset(&pipeOnly, SIGPIPE);
            const timespec now{0, 0};
            // The zero timeout takes a pending SIGPIPE or fails at once. This must come before the
            // mask is restored, or the signal would be delivered then.
            while (sigtimedwait(&pipeOnly, nullptr, &now) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    SigpipeBlock(const SigpipeBlock &) = delete;
    SigpipeBlock &operator=(const SigpipeBlock &) = delete;
    const sigset_t &previous() const { return m_previous; }

private:
    sigset_t m_previous{};
    bool m_wasPending = false;
};

} // namespace

ProgramResult runProgram(const std::string &executable, const std::vector<std::string> &args,
                         const RunOptions &options)
{
    ProgramResult result;

    // Everything the child needs is built before fork: it must not allocate.
    std::vector<std::string> storage;
    // Changes only the name the program sees; execvp still gets executable, and searches PATH for
    // it when it has no slash.
    storage.push_back(options.argv0.empty() ? executable : options.argv0);
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char *> argv;
    // Pointers are taken once storage is complete, as growing it could leave them dangling. For an
    // empty argument &s[0] is its terminating NUL, so it still counts as an argument.
    for (std::string &s : storage)
        argv.push_back(&s[0]);
    argv.push_back(nullptr);

    // Without input inFds stays at -1: the child then opens /dev/null, and the loop below never
    // polls for stdin.
    int outFds[2], errFds[2], reportFds[2], inFds[2] = {-1, -1};
    if (!openPipe(outFds)) {
        result.err = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    Fd outRead(outFds[0]), outWrite(outFds[1]);
    if (!openPipe(errFds)) {
        result.err = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    Fd errRead(errFds[0]), errWrite(errFds[1]);
    if (!openPipe(reportFds)) {
        result.err = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    Fd reportRead(reportFds[0]), reportWrite(reportFds[1]);
    if (options.input && !openPipe(inFds)) {
        result.err = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    Fd inRead(inFds[0]), inWrite(inFds[1]);

    const SigpipeBlock sigpipeBlock;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        result.err = std::string("cannot fork: ") + std::strerror(errno);
        return result;
    }
    if (child == 0) {
        // The signal mask survives exec, so the program would otherwise start with SIGPIPE
        // blocked.
        pthread_sigmask(SIG_SETMASK, &sigpipeBlock.previous(), nullptr);
        int stdinFd = inRead.get();
        if (stdinFd < 0) {
            stdinFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (stdinFd < 0)
                failInChild(reportWrite.get(), Stage::StdinNull);
        }
        // Comes before exec, so a relative executable such as "./tool" is looked up from
        // options.cwd.
        if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0)
            failInChild(reportWrite.get(), Stage::Chdir);
        // The limit survives exec and, set in the child, leaves the parent alone.
        if (options.addressLimit != 0) {
            const rlimit limit{options.addressLimit, options.addressLimit};
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                failInChild(reportWrite.get(), Stage::Limit);
        }
        // dup2 clears close-on-exec on the copies only.
        if (::dup2(stdinFd, 0) < 0 || ::dup2(outWrite.get(), 1) < 0 || ::dup2(errWrite.get(), 2) < 0)
            failInChild(reportWrite.get(), Stage::Exec);
        ::execvp(executable.c_str(), argv.data());
        failInChild(reportWrite.get(), Stage::Exec);
    }

    // A write end left open here would hold off end of file: the report read would hang after a
    // successful exec, and the loop would never end.
    outWrite.close();
    errWrite.close();
    reportWrite.close();
    inRead.close();

    // Returns at once with nothing when exec succeeds (the pipe closes).
    ChildFailure failure{};
    ssize_t reported;
    do {
        reported = ::read(reportRead.get(), &failure, sizeof failure);
    } while (reported < 0 && errno == EINTR);
    // Only a whole ChildFailure means the program did not start; otherwise waitpid decides the
    // outcome.
    const bool started = reported != static_cast<ssize_t>(sizeof failure);

    // POLLOUT promises only some room. A blocking write of a large input would wait for all of it
    // to fit, while the program may be stuck on a full stdout.
    if (inWrite.get() >= 0)
        ::fcntl(inWrite.get(), F_SETFL, ::fcntl(inWrite.get(), F_GETFL) | O_NONBLOCK);
    std::size_t written = 0;
    if (options.input && options.input->empty())
        inWrite.close();

    // Drain both streams and feed stdin together, so that a program blocked
    // on one full pipe never waits for us while we wait on another.
    char buffer[65536];
    while (outRead.get() >= 0 || errRead.get() >= 0 || inWrite.get() >= 0) {
        pollfd fds[3];
        nfds_t count = 0;
        // owners[i] is the Fd behind fds[i]. Positions shift as streams close: with outRead gone,
        // errRead moves to index 0.
        Fd *owners[3];
        for (Fd *fd : {&outRead, &errRead}) {
            if (fd->get() >= 0) {
                fds[count] = pollfd{fd->get(), POLLIN, 0};
                owners[count++] = fd;
            }
        }
        if (inWrite.get() >= 0) {
            fds[count] = pollfd{inWrite.get(), POLLOUT, 0};
            owners[count++] = &inWrite;
        }
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            // Hang-ups and errors show up here unasked; the read or write below then gets the
            // remaining data, end of file or the error that closes the Fd.
            if (fds[i].revents == 0)
                continue;
            Fd &fd = *owners[i];
            if (&fd == &inWrite) {
                const std::string &input = *options.input;
                // Of 100000 bytes, a write that takes 65536 leaves 34464 for a later pass,
                // starting at offset 65536.
                const ssize_t n = ::write(fd.get(), input.data() + written, input.size() - written);
                if (n > 0)
                    written += static_cast<std::size_t>(n);
                if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                    fd.close(); // done, or the program stopped reading (EPIPE)
                continue;
            }
            const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n > 0)
                (&fd == &outRead ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                fd.close();
        }
    }
    // Still open only after the break on a failed poll, when a program reading stdin would wait on
    // for end of file.
    inWrite.close();

    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);

    // Checked before the wait status, because a child that failed exits with 127, which a program
    // may also return itself.
    if (!started) {
        result.status = kNotStarted;
        result.err = describe(failure, executable, options);
    } else if (waited == child && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (waited == child && WIFSIGNALED(status)) {
        result.status = kKilledBySignal;
        result.signal = WTERMSIG(status);
    } else {
        result.err += std::string("cannot wait for ") + executable + ": " + std::strerror(errno);
    }
    return result;
}

// An input without a value means /dev/null and an empty string a pipe closed unwritten; the
// program reads end of file either way.
ProgramResult runProgram(const std::string &executable, const std::vector<std::string> &args,
                         const std::string &cwd, const std::optional<std::string> &input)
{
    RunOptions options;
    options.cwd = cwd;
    options.input = input;
    return runProgram(executable, args, options);
}

} // namespace zttest
