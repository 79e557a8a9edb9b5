#ifndef FORMLOOM_TESTS_FIFOGUARD_H
#define FORMLOOM_TESTS_FIFOGUARD_H

// For tests of readers given a FIFO: a reader that opens one for reading
// waits for a writer for ever, and a test must not. POSIX only.

#if !defined(_WIN32)

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <unistd.h>

namespace fltest {

// Runs work on a thread of its own and waits for it at most waitMilliseconds.
// When it has not ended by then, the FIFO's writing end is opened and closed
// again, over and over, until it ends: each time, an open waiting on the
// FIFO goes on and reads an empty text. Gives whether work had to be let go
// so, which means it waited on the FIFO.
inline bool letGoOfFifo(const std::string &fifo, const std::function<void()> &work, int waitMilliseconds = 5000)
{
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::milliseconds(waitMilliseconds)) == std::future_status::ready)
        return false;
    do {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    } while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready);
    return true;
}

} // namespace fltest

#endif

#endif
