// The counting operator new and delete of the suites that fail allocations in turn. The state
// is the hook's own: which thread is counted, how many of its allocations are left before the
// one that fails, and whether that one was reached.
#include "failingallocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

// 0 is no thread's id: nothing is counted.
std::atomic<DWORD> g_countedThread{0};
std::atomic<long> g_allocationsLeft{0};
std::atomic<bool> g_failed{false};

bool ThisAllocationFails()
{
    if (g_countedThread.load(std::memory_order_acquire) != GetCurrentThreadId())
        return false;
    if (g_allocationsLeft.fetch_sub(1) != 1)
        return false;
    g_countedThread.store(0, std::memory_order_release);
    g_failed.store(true);
    return true;
}

void* Allocate(size_t size) noexcept
{
    if (ThisAllocationFails())
        return nullptr;
    return std::malloc(size != 0 ? size : 1);
}

void* AllocateOrThrow(size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace allocfail
{

FailingAllocation::FailingAllocation(DWORD threadId, long failAt)
{
    g_failed.store(false);
    g_allocationsLeft.store(failAt);
    g_countedThread.store(failAt > 0 ? threadId : 0, std::memory_order_release);
}

FailingAllocation::~FailingAllocation()
{
    g_countedThread.store(0, std::memory_order_release);
}

bool FailingAllocation::Failed() const
{
    return g_failed.load();
}

} // namespace allocfail

void* operator new(size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
