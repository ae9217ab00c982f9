// FailingAllocations: makes this thread's Nth allocation with operator new from now on throw
// std::bad_alloc, as a failed allocation does; for tests of code that must survive one.
#pragma once

#include <cstddef>

// While an object lives, the `failAt`th allocation of this thread (1 is the next) throws, and
// the ones after it succeed again. Allocations of other threads are never failed.
class FailingAllocations
{
public:
    explicit FailingAllocations(size_t failAt);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // Whether the allocation that was to fail has been asked for.
    bool Failed() const;
};
