/*
 * Runs the virtual run() on a std::thread and joins it. The launched lambda records its own thread
 * id, stores the result, then clears the running flag. wait() joins and resets the id, after which
 * start() is accepted again.
 */
#include "platform/basalt/thread.h"
#include "platform/basalt/timesource.h"

#include <system_error>

ZT_BEGIN_NAMESPACE

CThread::CThread(void *threadData, CObject *owner)
    : CObject(owner), m_threadData(threadData), m_runner(std::thread::id()), m_running(false), m_exitCode(0)
{
}

CThread::~CThread()
{
    // False only on the thread itself: nothing may join it any more.
    if (!wait() && m_thread.joinable())
        m_thread.detach();
}

bool CThread::start()
{
    if (m_thread.joinable())
        return false;
    // Set before the thread exists: set afterwards, it could overwrite the false a quick run() has
    // already stored.
    m_running.store(true);
    try {
        m_thread = std::thread([this] {
            m_runner.store(std::this_thread::get_id());
            m_exitCode.store(run());
            // Stored last, so whoever sees isRunning() turn false finds the new exit code.
            m_running.store(false);
        });
    } catch (const std::system_error &) {
        m_running.store(false);
        return false;
    }
    return true;
}

bool CThread::wait()
{
    if (m_runner.load() == std::this_thread::get_id())
        return false;
    if (!m_thread.joinable())
        return true;
    m_thread.join();
    // A later thread may be given the same id.
    m_runner.store(std::thread::id());
    return true;
}

void CThread::sleep(zt_uint32 milliseconds)
{
    zt_timeSource()->sleepMilliseconds(milliseconds);
}

int CThread::run()
{
    return 0;
}

ZT_END_NAMESPACE
