// zel32 started as real processes: which copy counts as the first, the titles that follow,
// and a marker name that another kind of object holds.
#include "win32/uniquehandle.h"
#include "zel32copy.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace
{

const wchar_t kMarkerName[] = L"ZEL32DUMMYSEMAPHORE";

struct InstanceStep
{
    const char* label;
    std::vector<size_t> closedBefore; // copies of earlier steps, by step index
    const wchar_t* title;
};

// Each step starts one copy, after closing some that earlier steps started.
TEST(Zel32Instances, TitleFollowsTheCopiesRunningAtStart)
{
    const InstanceStep steps[] = {
        {"Alone", {}, L"ZEL32_1"},
        {"Second", {}, L"ZEL32_2"},
        {"Third", {}, L"ZEL32_2"},
        {"FirstClosedSecondRunning", {0}, L"ZEL32_2"},
        {"AllClosed", {1, 2, 3}, L"ZEL32_1"},
    };
    std::deque<Zel32Copy> copies;
    for (const InstanceStep& step : steps)
    {
        SCOPED_TRACE(step.label);
        for (size_t index : step.closedBefore)
            ASSERT_TRUE(copies[index].Close());
        copies.emplace_back();
        ASSERT_TRUE(copies.back().Start());
        EXPECT_EQ(copies.back().Title(), step.title);
    }
}

// Without its marker the copy runs to a clean end all the same.
TEST(Zel32Instances, MarkerNameHeldByAMutexGivesTheLaterTitleWithoutAMessage)
{
    win32::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, kMarkerName));
    ASSERT_NE(mutex.Get(), nullptr);
    SetLastError(0xdeadbeef);
    win32::UniqueHandle semaphore(CreateSemaphoreW(nullptr, 0, 1, kMarkerName));
    ASSERT_EQ(semaphore.Get(), nullptr) << "the name must not make a semaphore";
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    Zel32Copy copy;
    ASSERT_TRUE(copy.Start());
    EXPECT_EQ(copy.Title(), L"ZEL32_2");
    EXPECT_EQ(VisibleDialogsOf(copy.Process().Id()).size(), 1u);
    EXPECT_TRUE(copy.Close());
}

} // namespace
