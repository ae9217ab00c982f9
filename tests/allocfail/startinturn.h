// Functions in this file: FailStartInTurn, the whole test of a dialog's start (DoModal up to its
// first paint) with each of its allocations failing in turn.
#pragma once

#include "failureloop.h"
#include "runningdialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace allocfail
{

// Ends a running dialog as its close box does and waits for DoModal's return.
template <class Dialog> void CloseDialog(testsupport::RunningDialog<Dialog>& dialog)
{
    PostMessageW(dialog.Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(dialog.WaitForEnd());
}

// `start(beforeRun)` starts the dialog as the program does (RunningDialog::Start); `expectRuns`
// checks a dialog that started whole. A start that fails must end at once with -1, its window
// gone; `afterFailure` adds the suite's own checks then. After each failure the next start of
// the same object must run whole. The object's first start must reach a failing allocation.
// Gives the number of failure points of the starts after the warm-up, as
// FailEachAllocationInTurn does.
template <class Dialog>
long FailStartInTurn(testsupport::RunningDialog<Dialog>& dialog,
                     const std::function<bool(const std::function<void(DWORD)>&)>& start,
                     const std::function<void()>& expectRuns,
                     const std::function<void()>& afterFailure)
{
    // Runs the start, up to its first paint, with its failAt'th allocation failing.
    const auto failedStart = [&](long failAt)
    {
        std::optional<FailingAllocation> failing;
        const bool bStarted = start([&](DWORD threadId) { failing.emplace(threadId, failAt); });
        if (bStarted)
        {
            UpdateWindow(dialog.Window());
            EXPECT_TRUE(AnswersMessages(dialog.Window()));
        }
        const bool bFailed = failing->Failed();
        failing.reset();
        if (bFailed && !bStarted)
        {
            EXPECT_TRUE(dialog.WaitForEnd());
            EXPECT_EQ(dialog.Result(), -1);
            EXPECT_TRUE(dialog.WindowGoneAtReturn());
            return true;
        }
        if (!bFailed)
            expectRuns();
        CloseDialog(dialog);
        return bFailed;
    };
    // The object's first start makes what later starts keep: a failure there must be tried,
    // or a start whose later runs allocate nothing would pass having failed nothing.
    EXPECT_TRUE(failedStart(1)) << "the first start made no allocation that could fail";
    for (long warmUp = 1; warmUp < kWarmUpRuns && !testing::Test::HasFailure(); ++warmUp)
        failedStart(0);
    if (testing::Test::HasFailure())
        return -1;

    ObjectCounts before{};
    return FailEachAllocationInTurn(
        [&](long failAt)
        {
            ReadCounts(before);
            return failedStart(failAt);
        },
        [&](long)
        {
            ExpectNoMoreObjects(before, "after the failed start");
            afterFailure();
            if (testing::Test::HasFailure())
                return;
            EXPECT_TRUE(start(nullptr));
            expectRuns();
            CloseDialog(dialog);
        });
}

} // namespace allocfail
