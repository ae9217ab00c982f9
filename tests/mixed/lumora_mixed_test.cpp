// lumora.exe of the 32-bit and the 64-bit build on one region: each shows the other's text,
// and a mutex holder of one build killed mid-hold is seen abandoned by a writer of the other.
#include "bitness.h"
#include "lettertext.h"
#include "win32/executablefolder.h"

#include "lumoradriving.h"
#include "regionpeers.h"
#include "soakform.h"

#include "lumora/resource.h"

#include "childprocess.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using reliability::RegionLoad;
using reliability::StartedLumora;

constexpr DWORD kStepLimitMs = testsupport::kWaitLimitMs;

testing::AssertionResult StartOf(Bitness bitness, StartedLumora& lumora)
{
    const std::wstring program = ProgramOf(bitness, L"lumora.exe");
    const bool started = reliability::StartLumora(lumora, kStepLimitMs, program);
    return StartedAs(bitness, program, started, lumora.process.Handle());
}

// The roles of the region's writers and holders: this suite in the 32-bit build, the region
// suite in the 64-bit one.
std::wstring RoleHostOf(Bitness bitness)
{
    return bitness == Bitness::k32 ? win32::ExecutablePath()
                                   : ProgramOf(bitness, L"reliability_region_tests.exe");
}

class LumoraMixed : public testing::TestWithParam<BitnessPair>
{
};

// `first` starts first and opens the region first, so it creates the block and the mutex.
TEST_P(LumoraMixed, CopiesOfBothBuildsShowEachOthersText)
{
    StartedLumora first;
    StartedLumora second;
    ASSERT_TRUE(StartOf(GetParam().first, first));
    ASSERT_TRUE(StartOf(GetParam().second, second));
    const std::wstring region = testsupport::UniqueName(L"Mixed");
    ASSERT_TRUE(reliability::ApplyLumoraName(first.dialog, region));
    ASSERT_TRUE(reliability::ApplyLumoraName(second.dialog, region));

    struct Step
    {
        const StartedLumora& writer;
        const StartedLumora& reader;
        std::wstring text;
        std::wstring shown;
    };
    // The block holds 511 bytes of text and its zero byte.
    const std::wstring longText = LetterText(600);
    const Step steps[] = {
        {first, second, L"Written by the first copy", L"Written by the first copy"},
        {second, first, longText, longText.substr(0, 511)},
    };
    for (const Step& step : steps)
    {
        // A change of the data edit writes the block at once; "Get" reads it back.
        ASSERT_TRUE(step.writer.dialog.SetText(IDC_EDIT_DATA, step.text));
        ASSERT_TRUE(step.reader.dialog.Click(IDC_GET_DATA));
        EXPECT_EQ(step.reader.dialog.Text(IDC_EDIT_DATA), step.shown);
    }
}

// `first` is the build of the holder that is killed, `second` that of the writer that waits
// next. Neither lumora touches the mutex until the writer is done: their timers are off.
TEST_P(LumoraMixed, HolderKilledIsSeenAbandonedOnceByTheOtherBuildAndLaterWritesReachBoth)
{
    const unsigned seed = reliability::TestSeed();
    constexpr int kTexts = 3;
    RegionLoad load(seed);
    StartedLumora lumora32;
    StartedLumora lumora64;
    ASSERT_TRUE(StartOf(Bitness::k32, lumora32));
    ASSERT_TRUE(StartOf(Bitness::k64, lumora64));
    ASSERT_TRUE(reliability::ApplyLumoraName(lumora32.dialog, load.RegionName()));
    ASSERT_TRUE(reliability::ApplyLumoraName(lumora64.dialog, load.RegionName()));

    const std::optional<std::string> fault = load.KillHolder(
        0, RegionLoad::HolderText::Whole, kStepLimitMs, RoleHostOf(GetParam().first));
    ASSERT_FALSE(fault) << *fault;
    load.StartWriter(0, kTexts, 0, RoleHostOf(GetParam().second));
    const std::optional<std::string> notReady = load.Go(kStepLimitMs);
    ASSERT_FALSE(notReady) << *notReady;
    ASSERT_EQ(load.WaitForChild(0, kStepLimitMs), 0u) << load.LaneState(0);
    EXPECT_EQ(load.Stats().Lane(0).abandoned, 1) << "seed " << seed;

    for (const StartedLumora* lumora : {&lumora32, &lumora64})
    {
        ASSERT_TRUE(lumora->dialog.Click(IDC_GET_DATA));
        EXPECT_TRUE(reliability::LumoraShowsTextOf(lumora->dialog, 0, kTexts - 1))
            << lumora->dialog.Text(IDC_EDIT_DATA).value_or(L"<no answer>") << ", seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Bitness, LumoraMixed, testing::ValuesIn(kBothWays), BitnessPairName);

} // namespace
