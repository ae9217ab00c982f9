// Functions in this file: FailOperationInTurn, the whole test of one operation of a running
// dialog, for the suites' tables of operations.
#pragma once

#include "failureloop.h"

#include <gtest/gtest.h>

namespace allocfail
{

// `Operation` names members of `Fixture`: prepare(n) sets up run n (a text only it uses),
// run(n, failAt) runs it with its failAt'th allocation failing (0: none) and tells whether that
// one was reached, expectDone(n) checks what a whole run does. `Fixture` gives
// ExpectNothingLeft(before, n), the checks after a failed run n. Gives the operation's failure
// points, as FailEachAllocationInTurn does; -1 also when a run without failure failed.
template <class Fixture, class Operation>
long FailOperationInTurn(Fixture& fixture, const Operation& operation)
{
    const auto prepare = [&](long n) { (fixture.*operation.prepare)(n); };
    const auto run = [&](long n, long failAt) { return (fixture.*operation.run)(n, failAt); };
    const auto expectDone = [&](long n) { (fixture.*operation.expectDone)(n); };
    for (long warmUp = 0; warmUp < kWarmUpRuns; ++warmUp)
    {
        prepare(0);
        if (run(0, warmUp == 0 ? 1 : 0))
            fixture.ExpectNothingLeft(CountsNow(), 0);
        prepare(0);
        EXPECT_FALSE(run(0, 0));
        expectDone(0);
        if (testing::Test::HasFailure())
            return -1;
    }

    ObjectCounts before{};
    return FailEachAllocationInTurn(
        [&](long failAt)
        {
            prepare(failAt);
            ReadCounts(before);
            if (run(failAt, failAt))
                return true;
            expectDone(failAt);
            return false;
        },
        [&](long n)
        {
            fixture.ExpectNothingLeft(before, n);
            if (testing::Test::HasFailure())
                return;
            prepare(n);
            EXPECT_FALSE(run(n, 0));
            expectDone(n);
        });
}

} // namespace allocfail
