// CSharedMemory and CSharedMemoryLock against the real kernel objects, across processes.
#include "sharedmemory.h"

#include "childprocess.h"
#include "win32/uniquehandle.h"
#include "namedevent.h"
#include "waitlimit.h"
#include "asciitext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using testsupport::Narrow;
using testsupport::Wide;

using testsupport::ChildRole;
using testsupport::NamedEvent;
using testsupport::RoleArgs;
using testsupport::UniqueNarrowName;
using win32::ChildProcess;

namespace
{

// Checks how a named region and its mutex are created, shared, replaced and released, using real
// kernel objects. Tests that need a second owner start a child process in a named role, pass it
// the region's name and read its verdict from the exit code. Where the order matters, the tests
// wait for the child or for a named event instead of sleeping. Other tests occupy a name
// beforehand with an object of the wrong kind or size, to show which half of the region survives a
// failed Create.
constexpr DWORD kRegionSize = 512;
constexpr DWORD kChildLimitMs = testsupport::kWaitLimitMs;
// The last two bytes lie above 7F, so a match also shows that the block carries bytes without
// conversion.
const char kSample[] = "Text from another process \xE9\xFF";

bool AllZero(const char* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (data[i] != '\0')
            return false;
    return true;
}

// Child: reads the region under the name given and exits 0 when it holds the expected text.
int ReadsExpectedText(const RoleArgs& args)
{
    CSharedMemory region;
    if (!region.Create(Narrow(args.at(0)).c_str(), kRegionSize))
        return 2;
    // Declared after the region, so it is destroyed first and gives the mutex back while the
    // region still exists.
    CSharedMemoryLock locker(&region);
    return strcmp(region.GetData(), kSample) == 0 ? 0 : 1;
}
// The text must match the role name passed to StartRole.
ChildRole readsExpectedText(L"reads-expected-text", &ReadsExpectedText);

// Child: writes the sample under the name, signals `written`, and holds the region until `done`.
int WritesAndHolds(const RoleArgs& args)
{
    CSharedMemory region;
    if (!region.Create(Narrow(args.at(0)).c_str(), kRegionSize))
        return 2;
    {
        // The inner block ends the lock before `written` is signalled, so the parent can take the
        // mutex without waiting for this process to end.
        CSharedMemoryLock locker(&region);
        strcpy(region.GetData(), kSample);
    }
    NamedEvent written(args.at(1));
    NamedEvent done(args.at(2));
    written.Set();
    // Waiting here keeps the region open; the parent would otherwise find no block to open. Exit
    // code 3 means that `done` never came.
    return done.WaitFor(kChildLimitMs) ? 0 : 3;
}
ChildRole writesAndHolds(L"writes-and-holds", &WritesAndHolds);

// Child: takes the region's mutex and ends without releasing it.
int AbandonsMutex(const RoleArgs& args)
{
    CSharedMemory region;
    region.Create(Narrow(args.at(0)).c_str(), kRegionSize);
    // The parent's own handle keeps the mutex alive, so Windows marks it abandoned when this
    // thread ends as its owner.
    return region.Lock(INFINITE) ? 0 : 1;
}
ChildRole abandonsMutex(L"abandons-mutex", &AbandonsMutex);

// Child: exits 0 when the region's mutex cannot be had at once (someone holds it).
int FindsMutexHeld(const RoleArgs& args)
{
    CSharedMemory region;
    region.Create(Narrow(args.at(0)).c_str(), kRegionSize);
    if (region.Lock(0))
    {
        // Given back so that the probe does not itself leave an abandoned mutex to the parent.
        region.Unlock();
        return 1;
    }
    return 0;
}
ChildRole findsMutexHeld(L"finds-mutex-held", &FindsMutexHeld);

bool MutexExists(const std::wstring& name)
{
    // The temporary handle closes at the end of the statement, so asking does not keep the mutex
    // alive for the next check.
    return win32::UniqueHandle(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())).IsValid();
}

// A named object lives while any handle or view refers to it, so a name that can no longer
// be opened shows that this process released everything it held under it.
bool MappingExists(const std::wstring& name)
{
    return win32::UniqueHandle(OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str())).IsValid();
}

TEST(SharedMemory, NeverCreatedRegionHasNoDataAndNoMutex)
{
    CSharedMemory region;
    EXPECT_EQ(region.GetData(), nullptr);
    EXPECT_FALSE(region.Lock(INFINITE)); // returns at once: there is no mutex to wait for
    EXPECT_FALSE(region.Unlock());
    // The guard must also cope with a region that has no mutex, both when it is made and when it
    // is destroyed.
    CSharedMemoryLock locker(&region);
}

TEST(SharedMemory, TextWrittenUnderTheMutexIsReadByAnotherProcess)
{
    const std::string name = UniqueNarrowName("Region");
    CSharedMemory region;
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    ASSERT_TRUE(region.Lock(INFINITE));
    strcpy(region.GetData(), kSample);
    ASSERT_TRUE(region.Unlock());

    // This process keeps its region open while the child reads; with no handle or view left, the
    // text would vanish.
    ChildProcess reader = testsupport::StartRole(L"reads-expected-text", {Wide(name)});
    EXPECT_EQ(reader.Wait(kChildLimitMs), 0u);
}

TEST(SharedMemory, BlockHeldByAnotherProcessIsOpenedNotCleared)
{
    const std::string name = UniqueNarrowName("Held");
    const std::wstring writtenName = testsupport::UniqueName(L"Written");
    const std::wstring doneName = testsupport::UniqueName(L"Done");
    NamedEvent written(writtenName);
    NamedEvent done(doneName);
    ChildProcess writer =
        testsupport::StartRole(L"writes-and-holds", {Wide(name), writtenName, doneName});
    // Without this wait the parent could create the block first, and the test would no longer show
    // an existing one being opened.
    ASSERT_TRUE(written.WaitFor(kChildLimitMs));

    CSharedMemory region;
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    {
        CSharedMemoryLock locker(&region);
        EXPECT_STREQ(region.GetData(), kSample);
    }
    done.Set();
    EXPECT_EQ(writer.Wait(kChildLimitMs), 0u);
}

TEST(SharedMemory, RecreatingANameNobodyElseHoldsStartsFromZero)
{
    const std::string nameA = UniqueNarrowName("A");
    const std::string nameB = UniqueNarrowName("B");
    CSharedMemory region;
    ASSERT_TRUE(region.Create(nameA.c_str(), kRegionSize));
    strcpy(region.GetData(), kSample);

    // Nobody else holds the first name, so moving the region to the second destroys the old block
    // and its mutex. Going back to the first name later creates a new block, which Windows fills
    // with zeros, so the sample does not return.
    ASSERT_TRUE(region.Create(nameB.c_str(), kRegionSize));
    EXPECT_TRUE(AllZero(region.GetData(), kRegionSize));
    EXPECT_FALSE(MappingExists(Wide(nameA)));
    EXPECT_FALSE(MutexExists(Wide(nameA) + L"Mutex"));

    ASSERT_TRUE(region.Create(nameA.c_str(), kRegionSize));
    EXPECT_TRUE(AllZero(region.GetData(), kRegionSize));
    EXPECT_FALSE(MappingExists(Wide(nameB)));
    EXPECT_FALSE(MutexExists(Wide(nameB) + L"Mutex"));
}

TEST(SharedMemory, EmptyNameMakesAnUnsharedBlockAndTheMutexNamedMutex)
{
    CSharedMemory first;
    CSharedMemory second;
    // The mutex is named after the region with "Mutex" appended, so an empty or null name leaves
    // just "Mutex" for both regions. Their blocks stay separate, as the text written to the first
    // does not show in the second.
    ASSERT_TRUE(first.Create("", kRegionSize));
    ASSERT_TRUE(second.Create(nullptr, kRegionSize));
    strcpy(first.GetData(), kSample);
    EXPECT_TRUE(AllZero(second.GetData(), kRegionSize));
    EXPECT_TRUE(MutexExists(L"Mutex"));
}

TEST(SharedMemory, NameAbove7FIsWidenedWithTheThreadCodePage)
{
    ASSERT_EQ(GetACP(), 1252u) << "the expected name is that of code page 1252";
    // The prefix is five bytes, C, a, f, E9 and C4, which is why the expected name takes the rest
    // from offset 5.
    const std::string name = UniqueNarrowName("Caf\xE9\xC4");
    // The unique part after the two bytes above 7F is ASCII.
    const std::wstring expected = L"Caf\u00E9\u00C4" + std::wstring(name.begin() + 5, name.end());

    CSharedMemory region;
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    EXPECT_TRUE(MappingExists(expected));
    EXPECT_TRUE(MutexExists(expected + L"Mutex"));
}

TEST(SharedMemory, MappingNameTakenByAMutexLeavesTheRegionUnmappedWithItsMutex)
{
    const std::string name = UniqueNarrowName("TakenByMutex");
    // Mutexes and file mappings share one namespace, so a mutex under this name prevents a mapping
    // from being created under it.
    const win32::UniqueHandle squatter(CreateMutexW(nullptr, FALSE, Wide(name).c_str()));
    ASSERT_TRUE(squatter.IsValid());

    CSharedMemory region;
    EXPECT_FALSE(region.Create(name.c_str(), kRegionSize));
    EXPECT_EQ(region.GetData(), nullptr);
    // The mutex does not depend on the mapping: it can be used even though Create returned false.
    EXPECT_TRUE(region.Lock(INFINITE));
    EXPECT_TRUE(region.Unlock());
}

TEST(SharedMemory, MutexNameTakenByAMappingLeavesAMappedRegionWithoutMutex)
{
    const std::string name = UniqueNarrowName("MutexTaken");
    const win32::UniqueHandle squatter(CreateFileMappingW(
        INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, (Wide(name) + L"Mutex").c_str()));
    ASSERT_TRUE(squatter.IsValid());

    CSharedMemory region;
    // Create reports only on the block, so success does not promise a mutex; Lock has to be
    // checked separately.
    EXPECT_TRUE(region.Create(name.c_str(), kRegionSize));
    EXPECT_NE(region.GetData(), nullptr);
    EXPECT_FALSE(region.Lock(INFINITE));
    EXPECT_FALSE(region.Unlock());
}

// Views are page-granular: a 16-byte block still has a whole page behind it.
TEST(SharedMemory, ExistingBlockSmallerThanTheViewFailsAndClosesTheMapping)
{
    const std::string name = UniqueNarrowName("Small");
    win32::UniqueHandle small(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                 16, Wide(name).c_str()));
    ASSERT_TRUE(small.IsValid());

    CSharedMemory region;
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    // With pages of 4096 bytes, the 512-byte view fits the single page behind the block, but 8192
    // bytes need two. The mapping opens and only the view fails.
    EXPECT_FALSE(region.Create(name.c_str(), 8192));
    EXPECT_EQ(region.GetData(), nullptr);
    EXPECT_TRUE(region.Lock(INFINITE)); // the mutex stays
    EXPECT_TRUE(region.Unlock());

    // The test's own handle must go first, or the name could still be opened whatever the region
    // did.
    small.Reset();
    EXPECT_FALSE(MappingExists(Wide(name))); // the region closed its mapping handle too
}

TEST(SharedMemory, FailedCreateReleasesThePreviousBlock)
{
    const std::string name = UniqueNarrowName("Previous");
    CSharedMemory region;
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    strcpy(region.GetData(), kSample);

    EXPECT_FALSE(region.Create("a\\b", kRegionSize)); // a backslash that is no namespace
    EXPECT_EQ(region.GetData(), nullptr);
    EXPECT_FALSE(MappingExists(Wide(name)));

    // Had the failed call kept the old block, the sample would still be here.
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    EXPECT_TRUE(AllZero(region.GetData(), kRegionSize));
}

TEST(SharedMemory, AbandonedMutexIsOwnedThoughLockReportsFailure)
{
    const std::string name = UniqueNarrowName("Abandoned");
    CSharedMemory region;
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    ChildProcess holder = testsupport::StartRole(L"abandons-mutex", {Wide(name)});
    ASSERT_EQ(holder.Wait(kChildLimitMs), 0u);

    // Waiting on an abandoned mutex makes this thread its owner, yet Lock returns false. The
    // Unlock that follows succeeds for that reason and clears the abandoned state, so the next
    // Lock returns true. A caller that takes false to mean "not owned" would keep the mutex held.
    EXPECT_FALSE(region.Lock(INFINITE));
    EXPECT_TRUE(region.Unlock());
    EXPECT_TRUE(region.Lock(INFINITE));
    EXPECT_TRUE(region.Unlock());
}

TEST(SharedMemory, LockGuardHoldsTheMutexForItsLifetime)
{
    const std::string name = UniqueNarrowName("Guarded");
    CSharedMemory region;
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    {
        CSharedMemoryLock locker(&region);
        // The probe has to be another process: a mutex lets its owning thread in again, so a Lock
        // tried here would succeed.
        ChildProcess probe = testsupport::StartRole(L"finds-mutex-held", {Wide(name)});
        EXPECT_EQ(probe.Wait(kChildLimitMs), 0u);
    }
    ChildProcess probe = testsupport::StartRole(L"finds-mutex-held", {Wide(name)});
    EXPECT_EQ(probe.Wait(kChildLimitMs), 1u);
}

TEST(SharedMemory, UnlockWithoutOwningTheMutexFails)
{
    const std::string name = UniqueNarrowName("NotOwned");
    CSharedMemory region;
    ASSERT_TRUE(region.Create(name.c_str(), kRegionSize));
    // The mutex exists this time, but only the thread that owns it may release it.
    EXPECT_FALSE(region.Unlock());
}

} // namespace
