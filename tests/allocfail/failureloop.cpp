// Implementation of the failure loop and its checks.
#include "failureloop.h"

#include "win32/waituntil.h"
#include "win32/windowprober.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace allocfail
{
namespace
{

// Far more allocations than any handler makes: a run that still fails here never ends.
constexpr long kMostFailurePoints = 500;

} // namespace

long FailEachAllocationInTurn(const Attempt& attempt,
                              const std::function<void(long failAt)>& afterFailure)
{
    // Counting starts at 1 because 0 makes no allocation fail. The largest result is 499: the run
    // with failAt 500 must complete.
    for (long failAt = 1; failAt <= kMostFailurePoints; ++failAt)
    {
        // With three allocations, runs 1 to 3 reach theirs and run 4 does not, so the result is 3.
        if (!attempt(failAt))
            return failAt - 1;
        afterFailure(failAt);
        // Also catches checks that failed inside the attempt itself.
        if (testing::Test::HasFailure())
        {
            ADD_FAILURE() << "the checks above failed after allocation " << failAt << " failed";
            return -1;
        }
    }
    ADD_FAILURE() << "the operation still fails after " << kMostFailurePoints << " allocations";
    return -1;
}

bool FailDuring(DWORD threadId, long failAt, const std::function<void()>& operation)
{
    // Counting ends with this object's scope, even if the operation throws.
    const FailingAllocation failing(threadId, failAt);
    operation();
    return failing.Failed();
}

bool AnswersMessages(HWND hWnd)
{
    return win32::SendWithLimit(hWnd, WM_NULL, 0, 0, testsupport::kWaitLimitMs);
}

void ReadCounts(ObjectCounts& counts)
{
    // ASSERT_TRUE returns from the function, so it needs a void one; CountsNow wraps it to give a
    // value.
    ASSERT_TRUE(ObjectCounts::Read(counts)) << "the process's handles cannot be counted";
}

ObjectCounts CountsNow()
{
    ObjectCounts counts{};
    ReadCounts(counts);
    return counts;
}

void ExpectNoMoreObjects(const ObjectCounts& before, const char* when)
{
    ObjectCounts after{};
    bool bRead = true;
    // A failed read ends the wait too, so bRead must be checked before bDown means anything.
    const bool bDown = win32::WaitUntil(
        [&] { return !(bRead = ObjectCounts::Read(after)) || after.NoMoreThan(before); },
        testsupport::kWaitLimitMs);
    ASSERT_TRUE(bRead) << "the process's handles cannot be counted";
    EXPECT_TRUE(bDown) << when << ": before " << before << ", after " << after;
}

void ReportFailurePoints(const std::string& operation, long points)
{
    std::printf("[ allocfail ] %s: %ld failure points\n", operation.c_str(), points);
    std::fflush(stdout);
    // A points value of -1 is recorded as it stands.
    testing::Test::RecordProperty("failure_points", static_cast<int>(points));
}

} // namespace allocfail
