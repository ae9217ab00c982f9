// The waits of waituntil.h answer messages that another thread sends to this thread's windows
// while they wait, so a peer that sends first and signals after is never deadlocked; and a wait
// that nothing ends gives up.
#include "win32/uniquehandle.h"
#include "win32/waituntil.h"

#include "waitlimit.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <type_traits>

namespace
{

using testsupport::kWaitLimitMs;

// The two ways to wait for an event: on its handle, or by checking its state.
struct WaitCase
{
    const char* label;
    bool (*wait)(HANDLE event, DWORD milliseconds);
};

std::ostream& operator<<(std::ostream& out, const WaitCase& row)
{
    return out << row.label;
}

bool WaitOnHandle(HANDLE event, DWORD milliseconds)
{
    return win32::PumpingWait(event, milliseconds);
}

bool WaitOnCondition(HANDLE event, DWORD milliseconds)
{
    return win32::WaitUntil([event] { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; },
                            milliseconds);
}

using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)>;

class PumpingWaits : public testing::TestWithParam<WaitCase>
{
};

// The other thread sets the event only once its message was handled here: a wait that let no
// sent message through would hold both threads until the limit.
TEST_P(PumpingWaits, HandleAMessageSentMeanwhileAndSeeTheEventThatFollows)
{
    OwnedWindow window(
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr),
        &DestroyWindow);
    ASSERT_NE(window.get(), nullptr);
    const win32::UniqueHandle sent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(sent.IsValid());
    bool answered = false;
    std::thread sender(
        [&]
        {
            DWORD_PTR result = 0;
            answered = SendMessageTimeoutW(window.get(), WM_NULL, 0, 0, SMTO_NORMAL, kWaitLimitMs,
                                           &result) != 0;
            SetEvent(sent.Get());
        });

    const bool seen = GetParam().wait(sent.Get(), kWaitLimitMs);
    sender.join();
    EXPECT_TRUE(answered) << "the message sent to this thread was not handled during the wait";
    EXPECT_TRUE(seen);
}

TEST_P(PumpingWaits, GiveUpWhenNothingSignals)
{
    const win32::UniqueHandle never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(never.IsValid());
    EXPECT_FALSE(GetParam().wait(never.Get(), 20));
}

INSTANTIATE_TEST_SUITE_P(Waits, PumpingWaits,
                         testing::Values(WaitCase{"OnHandle", &WaitOnHandle},
                                         WaitCase{"OnCondition", &WaitOnCondition}),
                         [](const testing::TestParamInfo<WaitCase>& info)
                         { return info.param.label; });

} // namespace
