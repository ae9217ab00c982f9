// The test executable's operator new, which fails on demand.
#include "failingnew.h"

#include <cstdlib>
#include <new>

namespace
{

// Allocations of this thread until the one that fails; 0 when none is to fail. Test-only
// state: the replaced operator new has nowhere else to find it.
thread_local size_t t_allocationsLeft = 0;
thread_local bool t_failed = false;

} // namespace

FailingAllocations::FailingAllocations(size_t failAt)
{
    t_allocationsLeft = failAt;
    t_failed = false;
}

FailingAllocations::~FailingAllocations()
{
    t_allocationsLeft = 0;
}

bool FailingAllocations::Failed() const
{
    return t_failed;
}

void* operator new(size_t size)
{
    if (t_allocationsLeft != 0 && --t_allocationsLeft == 0)
    {
        t_failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size != 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}
