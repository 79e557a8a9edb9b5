#include "basalt/thread.h"

#include <chrono>
#include <system_error>

ZT_BEGIN_NAMESPACE

CThread::CThread(void *threadData, CObject *owner)
    : CObject(owner), m_threadData(threadData), m_running(false), m_exitCode(0)
{
}

CThread::~CThread()
{
    wait();
    // Only reached from the thread itself: nothing may join it any more.
    if (m_thread.joinable())
        m_thread.detach();
}

bool CThread::start()
{
    if (m_thread.joinable())
        return false;
    m_running.store(true);
    try {
        m_thread = std::thread([this] {
            m_exitCode.store(run());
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
    if (!m_thread.joinable())
        return true;
    if (m_thread.get_id() == std::this_thread::get_id())
        return false;
    m_thread.join();
    return true;
}

void CThread::sleep(zt_uint32 milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int CThread::run()
{
    return 0;
}

ZT_END_NAMESPACE
