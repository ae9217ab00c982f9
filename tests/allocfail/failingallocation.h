// Classes in this file:
//   allocfail::FailingAllocation - makes one chosen allocation of one thread fail, while it
//                                  lives.
// For the suites that link the allocfail hook, which replaces the global operator new and
// delete of their executable: nothing of it reaches the programs.
#pragma once

#include <windows.h>

namespace allocfail
{

// Counts the allocations (every form of operator new) that the thread `threadId` makes from
// now on, and makes the `failAt`th fail: the throwing forms throw std::bad_alloc, the nothrow
// forms give null. Only that one fails; 0 makes none fail. One object at a time.
class FailingAllocation
{
public:
    FailingAllocation(DWORD threadId, long failAt);
    ~FailingAllocation();

    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the chosen allocation was reached (and failed).
    bool Failed() const;
};

} // namespace allocfail
