// The handle holders: what they close, and that neither setting nor closing changes the
// caller's last error.
#include "win32/uniquehandle.h"

#include "childprocess.h"

#include <gtest/gtest.h>

namespace
{

using testsupport::UniqueName;

constexpr DWORD kSentinel = 0xdeadbeef;

bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent()
{
    return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

TEST(UniqueHandle, ResetAndCloseKeepTheLastError)
{
    HANDLE first = nullptr;
    HANDLE second = nullptr;
    {
        win32::UniqueHandle holder(NewEvent());
        first = holder.Get();
        second = NewEvent();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        SetLastError(kSentinel);
        holder.Reset(second);
        EXPECT_EQ(GetLastError(), kSentinel) << "reset";
        EXPECT_FALSE(IsOpen(first));
        EXPECT_TRUE(IsOpen(second));
        SetLastError(kSentinel);
    }
    EXPECT_EQ(GetLastError(), kSentinel) << "close";
    EXPECT_FALSE(IsOpen(second));
}

// The idiom the holder exists for: the answer of the call that made the handle survives the
// closing of the one it replaces.
TEST(UniqueHandle, AlreadyExistsSurvivesReplacingAHandle)
{
    const std::wstring name = UniqueName(L"uniquehandle_mutex");
    win32::UniqueHandle first(CreateMutexW(nullptr, FALSE, name.c_str()));
    ASSERT_TRUE(first.IsValid());
    win32::UniqueHandle holder(NewEvent());
    holder.Reset(CreateMutexW(nullptr, FALSE, name.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(holder.IsValid());
}

TEST(UniqueHandle, EachConventionHasItsOwnEmptyValue)
{
    EXPECT_EQ(win32::UniqueHandle().Get(), nullptr);
    EXPECT_EQ(win32::UniqueFileHandle().Get(), INVALID_HANDLE_VALUE);
    // A failed CreateFileW gives INVALID_HANDLE_VALUE, which the file holder takes as empty.
    win32::UniqueFileHandle missing(CreateFileW(L"Z:\\no\\such\\folder\\file", GENERIC_READ, 0,
                                                nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing.IsValid());
}

TEST(UniqueHandle, MoveAndReleaseHandOverWithoutClosing)
{
    win32::UniqueHandle from(NewEvent());
    HANDLE event = from.Get();
    ASSERT_NE(event, nullptr);
    win32::UniqueHandle to(std::move(from));
    EXPECT_FALSE(from.IsValid());
    EXPECT_EQ(to.Get(), event);
    win32::UniqueHandle released(to.Release());
    EXPECT_FALSE(to.IsValid());
    EXPECT_TRUE(IsOpen(released.Get()));
}

} // namespace
