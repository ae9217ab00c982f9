// lumora under load and faults: the real lumora.exe with its read timer on, while writers
// rewrite its region and mutex holders are killed; and its counters over a long run.
#include "lumoradriving.h"
#include "processcounters.h"
#include "regionpeers.h"
#include "soakform.h"

#include "lumoradlg.h"
#include "runningdialog.h"
#include "waitlimit.h"
#include "win32/waituntil.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using reliability::ByForm;
using reliability::LaneCounters;
using reliability::ProcessCounters;
using reliability::RegionLoad;
using reliability::ShortForm;
using win32::WindowProber;

namespace
{

// A start of lumora in a busy emulated machine took more than 30 s.
constexpr DWORD kStepLimitMs = testsupport::kWaitLimitMs;

TEST(LumoraUnderLoad, KilledMutexHoldersLeaveLumoraRunningAndShowingNewText)
{
    const unsigned seed = reliability::TestSeed();
    const int rounds = ByForm(ShortForm(10, 4), 100);
    constexpr int kWriters = 2;
    constexpr int kReader = kWriters;
    RegionLoad load(seed);
    reliability::StartedLumora lumora;
    ASSERT_TRUE(reliability::StartLumora(lumora, kStepLimitMs));
    ASSERT_TRUE(reliability::ApplyLumoraName(lumora.dialog, load.RegionName()));
    ASSERT_TRUE(reliability::StartLumoraTimer(lumora.dialog));
    for (int lane = 0; lane < kWriters; ++lane)
        load.StartWriter(lane, 0, 0);
    load.StartReader(kReader, reliability::kFinalWriter);
    const std::optional<std::string> notReady = load.Go(kStepLimitMs);
    ASSERT_FALSE(notReady) << *notReady;
    const ULONGLONG start = GetTickCount64();

    const std::optional<std::string> fault = load.KillHoldersInRounds(
        rounds, kStepLimitMs,
        [&](const std::vector<LONG>& firstAfterKill) -> std::optional<std::string>
        {
            if (win32::WaitUntil(
                    [&] { return reliability::LumoraShowsTextFrom(lumora.dialog, firstAfterKill); },
                    kStepLimitMs))
                return std::nullopt;
            return std::string("lumora shows no text written after the kill; ") +
                   (lumora.dialog.IsResponsive() ? "it answers messages" : "it does not answer");
        });
    ASSERT_FALSE(fault) << *fault;

    load.StopWriters();
    for (int lane = 0; lane < kWriters; ++lane)
        EXPECT_EQ(load.WaitForChild(lane, kStepLimitMs), 0u) << load.LaneState(lane);
    ASSERT_TRUE(load.WriteFinalText(kStepLimitMs));
    EXPECT_TRUE(win32::WaitUntil(
        [&] { return reliability::LumoraShowsTextOf(lumora.dialog, reliability::kFinalWriter); },
        kStepLimitMs));
    load.StopReaders();
    EXPECT_EQ(load.WaitForChild(kReader, kStepLimitMs), 0u) << load.LaneState(kReader);

    reliability::SharedStats& stats = load.Stats();
    std::ostringstream figure;
    figure << "kills=" << stats.Kills() << " lumora-running=" << (lumora.dialog.IsResponsive())
           << " abandoned-waits-of-counting-peers="
           << stats.Sum(&LaneCounters::abandoned, 0, kReader)
           << " writes=" << stats.Sum(&LaneCounters::operations, 0, kWriters - 1)
           << " seconds=" << reliability::SecondsSince(start) << " seed=" << seed;
    reliability::PrintFigure("abandoned-mutex-with-lumora", figure.str());
}

// With no other process waiting, every abandoned mutex goes to lumora's next tick: lumora
// must read the dead holder's text and release the mutex, or the next holder never gets it.
TEST(LumoraUnderLoad, LumoraTakesOverEachAbandonedMutexAndReleasesIt)
{
    const unsigned seed = reliability::TestSeed();
    const int rounds = ByForm(ShortForm(10, 4), 100);
    RegionLoad load(seed);
    reliability::StartedLumora lumora;
    ASSERT_TRUE(reliability::StartLumora(lumora, kStepLimitMs));
    ASSERT_TRUE(reliability::ApplyLumoraName(lumora.dialog, load.RegionName()));
    ASSERT_TRUE(reliability::StartLumoraTimer(lumora.dialog));
    const ULONGLONG start = GetTickCount64();

    for (int round = 0; round < rounds; ++round)
    {
        const std::optional<std::string> fault =
            load.KillHolder(round, RegionLoad::HolderText::Whole, kStepLimitMs);
        ASSERT_FALSE(fault) << "round " << round << ": " << *fault;
        ASSERT_TRUE(win32::WaitUntil(
            [&]
            {
                return reliability::LumoraShowsTextOf(lumora.dialog, reliability::kVictimWriter,
                                                      load.HolderSequence(round));
            },
            kStepLimitMs))
            << "round " << round << ": lumora does not show the killed holder's text";
    }
    // The last abandoned mutex went to lumora too, which released it.
    EXPECT_TRUE(load.WriteFinalText(kStepLimitMs));
    EXPECT_TRUE(win32::WaitUntil(
        [&] { return reliability::LumoraShowsTextOf(lumora.dialog, reliability::kFinalWriter); },
        kStepLimitMs));

    std::ostringstream figure;
    figure << "kills=" << load.Stats().Kills() << " taken-over-by-lumora=" << rounds
           << " seconds=" << reliability::SecondsSince(start) << " seed=" << seed;
    reliability::PrintFigure("abandoned-mutex-lumora-alone", figure.str());
}

// What a long run reads before and after: the process counters, and the GDI objects where
// the run can count them (-1 where it cannot).
struct Sample
{
    ProcessCounters counters;
    int gdiObjects;
};

struct LongRun
{
    Sample before;
    Sample after;
    int texts;
    double seconds;
};

// A writer rewrites the region every few ms while lumora, timer on, reads it. The first sample
// is taken once lumora has shown the writer's texts for a while, the second once it shows the
// last one.
void RunLongRun(const WindowProber& lumora, const std::function<Sample()>& sample, LongRun& run)
{
    const unsigned seed = reliability::TestSeed();
    const int texts = ByForm(ShortForm(1500, 500), 60000);
    constexpr DWORD kPauseMs = 2;
    RegionLoad load(seed);
    ASSERT_TRUE(reliability::ApplyLumoraName(lumora, load.RegionName()));
    ASSERT_TRUE(reliability::StartLumoraTimer(lumora));
    load.StartWriter(0, texts, kPauseMs);
    const std::optional<std::string> notReady = load.Go(kStepLimitMs);
    ASSERT_FALSE(notReady) << *notReady;
    const ULONGLONG start = GetTickCount64();

    const std::vector<LONG> warmedUp{texts / 10};
    ASSERT_TRUE(win32::WaitUntil([&] { return reliability::LumoraShowsTextFrom(lumora, warmedUp); },
                                 kStepLimitMs));
    run.before = sample();
    ASSERT_EQ(load.WaitForChild(0, ByForm<DWORD>(120000, 1800000)), 0u) << load.LaneState(0);
    const std::vector<LONG> last{texts - 1};
    ASSERT_TRUE(win32::WaitUntil([&] { return reliability::LumoraShowsTextFrom(lumora, last); },
                                 kStepLimitMs));
    run.after = sample();
    run.texts = texts;
    run.seconds = reliability::SecondsSince(start);
}

std::string Describe(const LongRun& run)
{
    std::ostringstream text;
    text << "texts=" << run.texts << " seconds=" << run.seconds
         << " before: " << reliability::DescribeCounters(run.before.counters)
         << " gdi-objects=" << run.before.gdiObjects
         << " after: " << reliability::DescribeCounters(run.after.counters)
         << " gdi-objects=" << run.after.gdiObjects;
    return text.str();
}

// Growth that no steady program shows: a handle or a GDI object per tick, or memory that
// grows by more than a little.
constexpr SIZE_T kMemoryGrowthLimit = 512 * 1024;

void ExpectNoGrowth(const LongRun& run)
{
    EXPECT_LE(run.after.counters.handles, run.before.counters.handles);
    EXPECT_LE(run.after.gdiObjects, run.before.gdiObjects);
    EXPECT_LE(run.after.counters.pagefileUsage,
              run.before.counters.pagefileUsage + kMemoryGrowthLimit);
    EXPECT_LE(run.after.counters.workingSet, run.before.counters.workingSet + kMemoryGrowthLimit);
}

TEST(LumoraUnderLoad, LongRunWithTheTimerOnKeepsHandlesAndMemorySteady)
{
    reliability::StartedLumora lumora;
    ASSERT_TRUE(reliability::StartLumora(lumora, kStepLimitMs));
    const auto sample = [&]
    {
        Sample taken{};
        taken.gdiObjects = -1; // not countable from outside the process here
        EXPECT_TRUE(reliability::ReadProcessCounters(lumora.process.Handle(), lumora.process.Id(),
                                                     taken.counters));
        return taken;
    };
    LongRun run{};
    RunLongRun(lumora.dialog, sample, run);
    if (HasFatalFailure())
        return;
    ExpectNoGrowth(run);
    reliability::PrintFigure("lumora-long-run", Describe(run));
}

// lumora's dialog, counting this process's GDI objects on its own thread when sent
// kCountGdiObjects: between two of its messages, where none of its paints is half-way. Counted
// from another thread, the count also takes the regions of a paint under way (up to three),
// and rises or falls by as many at random.
class GdiCountingLumoraDlg : public CLumoraDlg
{
public:
    static constexpr UINT kCountGdiObjects = WM_APP + 1;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != kCountGdiObjects)
            return CLumoraDlg::OnWndMsg(message, wParam, lParam, pResult);
        *pResult = reliability::CountOwnGdiObjects();
        return TRUE;
    }
};

// The same dialog class in this process, where its GDI objects can be counted.
TEST(LumoraUnderLoad, DialogLongRunKeepsGdiObjectsSteady)
{
    testsupport::RunningDialog<GdiCountingLumoraDlg> dialog;
    ASSERT_TRUE(dialog.Start());
    const auto sample = [&]
    {
        Sample taken{};
        DWORD_PTR counted = 0;
        EXPECT_TRUE(WindowProber(dialog.Window())
                        .Send(0, GdiCountingLumoraDlg::kCountGdiObjects, 0, 0, &counted))
            << "the dialog did not answer the count";
        taken.gdiObjects = static_cast<int>(counted);
        EXPECT_TRUE(reliability::ReadProcessCounters(GetCurrentProcess(), GetCurrentProcessId(),
                                                     taken.counters));
        return taken;
    };
    LongRun run{};
    RunLongRun(WindowProber(dialog.Window()), sample, run);
    if (HasFatalFailure())
        return;
    ExpectNoGrowth(run);
    reliability::PrintFigure("lumora-dialog-long-run", Describe(run));
}

} // namespace
