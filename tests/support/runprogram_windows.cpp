#include "tests/support/zttest/runprogram.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace zttest {

namespace {

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle() { close(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    HANDLE get() const { return m_handle; }
    HANDLE *out() { return &m_handle; }
    bool valid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    void close()
    {
        if (valid())
            CloseHandle(m_handle);
        m_handle = nullptr;
    }

private:
    HANDLE m_handle = nullptr;
};

std::string systemMessage(DWORD error)
{
    char *text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
    if (text)
        LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

// One argument as the C runtime's command-line parser will split it back:
// quoted when it holds a blank or a quote or is empty, backslashes doubled
// only where a quote follows them.
void appendQuoted(std::string &line, const std::string &arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        line += arg;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            line.append(2 * backslashes + 1, '\\');
        else
            line.append(backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');
    line += '"';
}

bool inheritablePipe(Handle &read, Handle &write, bool childReads)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(read.out(), write.out(), &inherit, 0))
        return false;
    // Only the child's end is inherited.
    return SetHandleInformation(childReads ? write.get() : read.get(), HANDLE_FLAG_INHERIT, 0) != 0;
}

void drain(HANDLE from, std::string &into)
{
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0)
        into.append(buffer, got);
}

void feed(HANDLE to, const std::string &input)
{
    std::size_t written = 0;
    while (written < input.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(input.size() - written, 65536));
        DWORD put = 0;
        if (!WriteFile(to, input.data() + written, chunk, &put, nullptr) || put == 0)
            return; // the program stopped reading
        written += put;
    }
}

bool hasSeparator(const std::string &path)
{
    return path.find_first_of("/\\") != std::string::npos;
}

// Exception codes (NTSTATUS errors, a breakpoint) end a program the way a
// signal does on POSIX; anything else is an exit code.
bool isException(DWORD code)
{
    return (code & 0xF0000000u) == 0xC0000000u || code == 0x80000003u;
}

// Handles are made inheritable only for the child being started: two
// runs at once in one process must not hand each other their pipe ends,
// or a reader would wait for a program that is not its own.
std::mutex &startLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

ProgramResult runProgram(const std::string &executable, const std::vector<std::string> &args,
                         const RunOptions &options)
{
    ProgramResult result;
    if (options.addressLimit != 0) {
        result.err = "cannot limit the address space: Windows has no address-space limit";
        return result;
    }
    if (!options.cwd.empty()) {
        const DWORD attributes = GetFileAttributesA(options.cwd.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const DWORD error = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_DIRECTORY;
            result.err = "cannot change to " + options.cwd + ": " + systemMessage(error);
            return result;
        }
    }

    // A bare name is looked for as CreateProcess would, with ".exe" added.
    std::string application = executable;
    if (!hasSeparator(executable)) {
        char found[MAX_PATH];
        const DWORD length = SearchPathA(nullptr, executable.c_str(), ".exe", MAX_PATH, found, nullptr);
        if (length == 0 || length >= MAX_PATH) {
            result.err = "cannot run " + executable + ": " + systemMessage(ERROR_FILE_NOT_FOUND);
            return result;
        }
        application.assign(found, length);
    }

    std::string commandLine;
    appendQuoted(commandLine, options.argv0.empty() ? executable : options.argv0);
    for (const std::string &arg : args) {
        commandLine += ' ';
        appendQuoted(commandLine, arg);
    }

    Handle outRead, outWrite, errRead, errWrite, inRead, inWrite;
    PROCESS_INFORMATION process{};
    // A crash ends the program with its exception code at once: no error
    // box, no debugger (wine's writes its report into the program's
    // output). Children inherit the error mode.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    {
        const std::lock_guard<std::mutex> hold(startLock());
        bool piped = inheritablePipe(outRead, outWrite, false) && inheritablePipe(errRead, errWrite, false);
        if (piped && options.input) {
            piped = inheritablePipe(inRead, inWrite, true);
        } else if (piped) {
            SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
            *inRead.out() = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                        OPEN_EXISTING, 0, nullptr);
            piped = inRead.valid();
        }
        if (!piped) {
            result.err = "cannot make a pipe: " + systemMessage(GetLastError());
            return result;
        }

        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inRead.get();
        startup.hStdOutput = outWrite.get();
        startup.hStdError = errWrite.get();
        std::fflush(nullptr);
        if (!CreateProcessA(application.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                            options.cwd.empty() ? nullptr : options.cwd.c_str(), &startup, &process)) {
            result.err = "cannot run " + executable + ": " + systemMessage(GetLastError());
            return result;
        }
        outWrite.close();
        errWrite.close();
        inRead.close();
    }
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);

    // Both streams and the input at once, so that a program blocked on one
    // full pipe never waits for us while we wait on another.
    std::thread outReader(drain, outRead.get(), std::ref(result.out));
    std::thread errReader(drain, errRead.get(), std::ref(result.err));
    if (inWrite.valid()) {
        feed(inWrite.get(), *options.input);
        inWrite.close();
    }
    WaitForSingleObject(processHandle.get(), INFINITE);
    outReader.join();
    errReader.join();

    DWORD code = 0;
    if (!GetExitCodeProcess(processHandle.get(), &code)) {
        result.err += "cannot wait for " + executable + ": " + systemMessage(GetLastError());
        return result;
    }
    if (isException(code)) {
        result.status = kKilledBySignal;
        result.signal = static_cast<int>(code);
    } else {
        result.status = static_cast<int>(code & 0xFFu);
    }
    return result;
}

ProgramResult runProgram(const std::string &executable, const std::vector<std::string> &args,
                         const std::string &cwd, const std::optional<std::string> &input)
{
    RunOptions options;
    options.cwd = cwd;
    options.input = input;
    return runProgram(executable, args, options);
}

} // namespace zttest
