// Functions in this file: the loop that fails each allocation of an operation in turn, and
// the checks that every suite of it makes after a failure.
#pragma once

#include "failingallocation.h"
#include "objectcounts.h"

#include <windows.h>

#include <functional>
#include <string>

namespace allocfail
{

// Runs of an operation before its objects are counted, the first with a failure: the system
// makes some objects at an operation's first runs and at the first exception (a window's first
// paints, the unwinder's own), which a failure must not be blamed for.
constexpr long kWarmUpRuns = 3;

// One run of the operation with its `failAt`th allocation failing (0: none fails); true when
// that allocation was reached.
using Attempt = std::function<bool(long failAt)>;

// Runs `attempt` for failAt = 1, 2, ... until a run completes without a failure, and after
// each failed run calls `afterFailure(failAt)`, which checks what that run left. Stops at the
// first failed check of the test. Gives the operation's number of failure points, the runs
// that failed; -1 when the test failed first or the runs never ended.
long FailEachAllocationInTurn(const Attempt& attempt,
                              const std::function<void(long failAt)>& afterFailure);

// Runs `operation` while `threadId`'s `failAt`th allocation fails; true when it was reached.
bool FailDuring(DWORD threadId, long failAt, const std::function<void()>& operation);

// Whether the window answers a message within the suites' limit.
bool AnswersMessages(HWND hWnd);

// Reads the counts into `counts`; a test failure when they cannot be read.
void ReadCounts(ObjectCounts& counts);
ObjectCounts CountsNow();
// A test failure when any kind of object is counted more than in `before`. Objects that the
// system makes for a moment (a paint's device context) may still be there: the counts are read
// again until they are down, within the suites' limit.
void ExpectNoMoreObjects(const ObjectCounts& before, const char* when);

// Says the operation's number of failure points in the test's output and its XML record.
void ReportFailurePoints(const std::string& operation, long points);

} // namespace allocfail
