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
// the same object must run whole. Gives the number of failure points, as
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
    for (long warmUp = 0; warmUp < kWarmUpRuns; ++warmUp)
    {
        failedStart(warmUp == 0 ? 1 : 0);
        if (testing::Test::HasFailure())
            return -1;
    }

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
