// StartAndAwaitReady says "not ready" when it cannot make the event, trying no start then, and
// when the child does not start.
#include "win32/executablefolder.h"
#include "win32/readyevent.h"
#include "win32/uniquehandle.h"

#include "childprocess.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct NotReadyCase
{
    const char* label;
    bool nameHeldByAMutex; // the event cannot be made
    const wchar_t* program;
    bool started; // whether the start was tried
};

std::ostream& operator<<(std::ostream& out, const NotReadyCase& row)
{
    return out << row.label;
}

class ReadyEvent : public testing::TestWithParam<NotReadyCase>
{
};

TEST_P(ReadyEvent, NotReadyWhenNothingCouldSetTheEvent)
{
    const NotReadyCase& row = GetParam();
    const std::wstring name = testsupport::UniqueName(L"readyevent");
    win32::UniqueHandle mutex;
    if (row.nameHeldByAMutex)
    {
        mutex.Reset(CreateMutexW(nullptr, FALSE, name.c_str()));
        ASSERT_TRUE(mutex.IsValid());
    }
    bool startTried = false;
    bool ready = true;
    const win32::ChildProcess child = win32::StartAndAwaitReady(
        name, {}, testsupport::kWaitLimitMs,
        [&](const win32::Arguments& args)
        {
            startTried = true;
            return win32::ChildProcess::Start(win32::BesideExecutable(row.program), args);
        },
        ready);
    EXPECT_FALSE(ready);
    EXPECT_EQ(startTried, row.started);
    EXPECT_FALSE(child.IsStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ReadyEvent,
    testing::Values(NotReadyCase{"EventNameHeldByAMutex", true, L"win32_tests.exe", false},
                    NotReadyCase{"ProgramMissing", false, L"no-such-program.exe", true}),
    [](const testing::TestParamInfo<NotReadyCase>& info) { return info.param.label; });

} // namespace
