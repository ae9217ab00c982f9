// The life cycle that wWinMain runs, seen from a program built on the class library.
#include "childprocess.h"
#include "lifecycle.h"
#include "win32/executablefolder.h"
#include "win32/uniquehandle.h"

#include <gtest/gtest.h>

namespace
{

using win32::BesideExecutable;
using win32::ChildProcess;

struct LifecycleCase
{
    const char* label;
    const wchar_t* mode;
    DWORD status;
};

class LifeCycle : public testing::TestWithParam<LifecycleCase>
{
};

TEST_P(LifeCycle, EndsAsInitInstanceAsksAndDestroysTheApplicationAtExit)
{
    const std::wstring eventName = testsupport::UniqueName(L"LifecycleAppDestroyed");
    const win32::UniqueHandle destroyed(CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()));
    ASSERT_TRUE(destroyed.IsValid());
    ChildProcess app = ChildProcess::Start(BesideExecutable(L"framework_lifecycle_app.exe"),
                                           {GetParam().mode, eventName});
    ASSERT_TRUE(app.IsStarted());
    EXPECT_EQ(app.Wait(30000), GetParam().status);
    EXPECT_EQ(WaitForSingleObject(destroyed.Get(), 0), WAIT_OBJECT_0);
}

// FALSE: the main window is destroyed and no message loop reads the posted message.
// TRUE: the message loop runs until the quit message and reads the posted message on the way.
// A main window that could not be made and whose object is gone is no longer pointed at.
INSTANTIATE_TEST_SUITE_P(
    Table, LifeCycle,
    testing::Values(
        LifecycleCase{"InitInstanceFalse", L"false",
                      kSeenExitInstance | kSeenPostedMessageUnread | kSeenMainWindowDestroyed},
        LifecycleCase{"InitInstanceTrue", L"true", kSeenExitInstance | kSeenMainWindowCleared},
        LifecycleCase{"DialogNotMade", L"nodialog",
                      kSeenExitInstance | kSeenPostedMessageUnread | kSeenMainWindowCleared}),
    [](const testing::TestParamInfo<LifecycleCase>& info) { return info.param.label; });

// Without an application object there is no life cycle to run: the program ends at once.
TEST(LifeCycle, ProgramWithoutApplicationObjectEndsWithMinusOne)
{
    ChildProcess app = ChildProcess::Start(BesideExecutable(L"framework_noapp_app.exe"), {});
    ASSERT_TRUE(app.IsStarted());
    EXPECT_EQ(app.Wait(30000), static_cast<DWORD>(-1));
}

} // namespace
