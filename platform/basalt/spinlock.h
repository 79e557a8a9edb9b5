#ifndef BASALT_SPINLOCK_H
#define BASALT_SPINLOCK_H

#include "platform/basalt/global.h"

#include <atomic>
#include <thread>

ZT_BEGIN_NAMESPACE

// Basalt's own, never exported (internal linkage in every file that
// includes it).
namespace {

// A lock for the runtime's registries, each held for a few dozen
// instructions and never around user code: taking it is one atomic
// exchange and giving it back one store, where a mutex pays an atomic
// operation both ways. A waiter spins briefly, then yields its time.
class CSpinLock
{
public:
    CSpinLock() = default;
    CSpinLock(const CSpinLock &) = delete;
    CSpinLock &operator=(const CSpinLock &) = delete;

    void lock()
    {
        while (m_locked.exchange(true, std::memory_order_acquire)) {
            for (int spins = 0; m_locked.load(std::memory_order_relaxed); ++spins) {
                if (spins >= kSpinsBeforeYield)
                    std::this_thread::yield();
            }
        }
    }

    void unlock() { m_locked.store(false, std::memory_order_release); }

private:
    static const int kSpinsBeforeYield = 64;
    std::atomic<bool> m_locked{false};
};

} // namespace

ZT_END_NAMESPACE

#endif
