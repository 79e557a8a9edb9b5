// A program that does what its arguments say, in order, for the program
// runner's tests on every system:
//   out:TEXT  err:TEXT    TEXT to stdout or stderr, as bytes
//   nul:out   nul:err     one zero byte
//   zeros:out:N zeros:err:N  N zero bytes
//   text:TEXT             TEXT and a line end to stdout in text mode
//   cat                   stdin to stdout until its end
//   read:N                N bytes of stdin (fewer at its end) to stdout
//   args                  every argument, argv[0] too, each in brackets,
//                         and ends: what follows it is not a command
//   cwd                   the working directory
//   exit:N                ends with status N
//   crash                 ends as a crash does (a signal, an exception)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

void setBinary(std::FILE *stream, bool binary)
{
#if defined(_WIN32)
    std::fflush(stream);
    _setmode(_fileno(stream), binary ? _O_BINARY : _O_TEXT);
#else
    (void)stream;
    (void)binary;
#endif
}

bool startsWith(const std::string &s, const char *prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

void crash()
{
    std::fflush(nullptr);
#if defined(_WIN32)
    // End at once with the exception's code as status, as Windows does
    // when no debugger is set up. Without this wine starts its debugger,
    // which writes a crash dump to the program's own stdout.
    SetUnhandledExceptionFilter([](EXCEPTION_POINTERS *) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
#else
    std::raise(SIGTERM);
#endif
}

std::string workingDirectory()
{
    char buffer[4096];
#if defined(_WIN32)
    return _getcwd(buffer, sizeof buffer) ? buffer : "";
#else
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
#endif
}

} // namespace

int main(int argc, char **argv)
{
    setBinary(stdout, true);
    setBinary(stderr, true);
    setBinary(stdin, true);
    for (int i = 1; i < argc; ++i) {
        const std::string command = argv[i];
        if (startsWith(command, "out:")) {
            std::fputs(command.c_str() + 4, stdout);
        } else if (startsWith(command, "err:")) {
            std::fputs(command.c_str() + 4, stderr);
        } else if (command == "nul:out" || command == "nul:err") {
            std::fputc('\0', command == "nul:out" ? stdout : stderr);
        } else if (startsWith(command, "zeros:")) {
            std::FILE *to = startsWith(command, "zeros:out:") ? stdout : stderr;
            const std::vector<char> zeros(std::strtoul(command.c_str() + 10, nullptr, 10), '\0');
            std::fwrite(zeros.data(), 1, zeros.size(), to);
        } else if (startsWith(command, "text:")) {
            setBinary(stdout, false);
            std::printf("%s\n", command.c_str() + 5);
            setBinary(stdout, true);
        } else if (command == "cat" || startsWith(command, "read:")) {
            unsigned long left = command == "cat" ? ~0ul : std::strtoul(command.c_str() + 5, nullptr, 10);
            char block[4096];
            while (left > 0) {
                const std::size_t got = std::fread(block, 1, left < sizeof block ? left : sizeof block, stdin);
                if (got == 0)
                    break;
                std::fwrite(block, 1, got, stdout);
                left -= got;
            }
        } else if (command == "args") {
            for (int j = 0; j < argc; ++j)
                std::printf("[%s]", argv[j]);
            std::fflush(stdout);
            return 0;
        } else if (command == "cwd") {
            std::fputs(workingDirectory().c_str(), stdout);
        } else if (startsWith(command, "exit:")) {
            std::fflush(nullptr);
            return std::atoi(command.c_str() + 5);
        } else if (command == "crash") {
            crash();
        } else {
            std::fprintf(stderr, "unknown command: %s\n", command.c_str());
            return 100;
        }
        std::fflush(nullptr);
    }
    return 0;
}
