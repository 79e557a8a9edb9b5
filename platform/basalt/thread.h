#ifndef BASALT_THREAD_H
#define BASALT_THREAD_H

#include "platform/basalt/global.h"
#include "platform/basalt/object.h"

#include <atomic>
#include <thread>

/// \file
/// CThread, an object that runs on a thread of its own.

ZT_BEGIN_NAMESPACE

/// An object whose virtual run() can be executed on a thread of its own;
/// it owns that thread and joins it.
///
/// start() and wait() are meant for one controlling thread; isRunning()
/// and exitCode() may be asked from any. A derived class must wait()
/// before its own part is destroyed if run() may still be going; the
/// destructor here waits too, but by then only CThread is left.
class ZT_BASALT_DLL CThread : public CObject
{
public:
    /// A thread object, not started. threadData is handed back by
    /// threadData() and never touched; owner becomes the parent (not an
    /// owner: see CObject).
    explicit CThread(void *threadData = NULL, CObject *owner = NULL);
    /// Waits for the thread; on the thread itself, lets it run on detached.
    ~CThread();

    CThread(const CThread &) = delete;
    CThread &operator=(const CThread &) = delete;

    /// Runs run() on a new thread. False, with nothing started, while an
    /// earlier start has not been waited for, or when the system refuses a
    /// new thread.
    bool start();

    /// Returns when the thread started last has ended, at once when none
    /// was started or it was already waited for. False, without waiting,
    /// when called from that thread itself, which could never end then.
    bool wait();

    /// True from start() until run() has returned.
    bool isRunning() const { return m_running.load(); }

    /// What run()'s last execution on the thread gave; 0 before that.
    zt_int32 exitCode() const { return m_exitCode.load(); }

    /// The data given to the constructor; not owned.
    void *threadData() const { return m_threadData; }

    /// Returns after milliseconds on the installed time source (see
    /// zt_setTimeSource()); any thread may call it.
    static void sleep(zt_uint32 milliseconds);

protected:
    /// The thread's work, on the new thread; its result is exitCode().
    /// Gives 0 here.
    virtual int run();

private:
    void *m_threadData;
    std::thread m_thread;
    // The thread running run(), known to it before run() starts: m_thread
    // itself may still be being assigned by start() at that moment.
    std::atomic<std::thread::id> m_runner;
    std::atomic<bool> m_running;
    std::atomic<zt_int32> m_exitCode;
};

ZT_END_NAMESPACE

#endif
