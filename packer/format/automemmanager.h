#ifndef ZT_PACKER_FORMAT_AUTOMEMMANAGER_H
#define ZT_PACKER_FORMAT_AUTOMEMMANAGER_H

#include <cstddef>
#include <cstdlib>

namespace ZT {

// Allocation policy over the C allocator.
struct CSimpleAlloc {
    static void *resize(void *block, std::size_t bytes) { return std::realloc(block, bytes); }
    static void release(void *block) { std::free(block); }
};

// Owning byte buffer: one block, resized through the policy.
template <typename T, typename Alloc>
class CAutoMemManager {
public:
    CAutoMemManager() = default;
    CAutoMemManager(const CAutoMemManager &) = delete;
    CAutoMemManager &operator=(const CAutoMemManager &) = delete;
    virtual ~CAutoMemManager() { Alloc::release(m_data); }

    // Keeps the bytes both sizes share; false leaves pointer and size as they were.
    bool allocate(std::size_t n)
    {
        if (n == 0) {
            Alloc::release(m_data);
            m_data = nullptr;
            m_size = 0;
            return true;
        }
        void *block = Alloc::resize(m_data, n * sizeof(T));
        if (!block)
            return false;
        m_data = static_cast<T *>(block);
        m_size = n;
        return true;
    }

    T *data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    T *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace ZT

#endif
