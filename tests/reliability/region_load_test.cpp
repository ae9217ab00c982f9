// The shared region under load and under faults, with real processes on the real kernel
// objects: writers and readers that check every text, and mutex holders killed mid-write.
#include "regionpeers.h"
#include "soakform.h"
#include "stampedtext.h"

#include <gtest/gtest.h>

#include <sstream>

using reliability::ByForm;
using reliability::DescribeVerdict;
using reliability::LaneCounters;
using reliability::RegionLoad;
using reliability::ShortForm;

namespace
{

constexpr DWORD kStepLimitMs = 30000;

// Two minutes or thirty, by the form of the run; it must cover all the texts a writer has to
// write.
DWORD RunLimitMs()
{
    return ByForm<DWORD>(120000, 1800000);
}

// Both lane numbers are included. Each lane gets the full limit, and a bad verdict does not end
// the loop, so every lane is waited for and reported.
void ExpectLanesEndWell(RegionLoad& load, int firstLane, int lastLane, DWORD milliseconds)
{
    for (int lane = firstLane; lane <= lastLane; ++lane)
    {
        const DWORD status = load.WaitForChild(lane, milliseconds);
        EXPECT_EQ(status, 0u) << "lane " << lane << ": " << DescribeVerdict(status);
    }
}

// Lanes 0 to 3 write a fixed number of texts while lanes 4 and 5 read. The readers judge each text
// themselves, so a mixed or outdated one arrives here as a lane's exit status.
TEST(RegionUnderLoad, EveryReadIsOneWholeTextThatSomeWriterWrote)
{
    const unsigned seed = reliability::TestSeed();
    const int writesEach = ByForm(1000, 12500);
    constexpr int kWriters = 4;
    constexpr int kReaders = 2;
    RegionLoad load(seed);
    for (int lane = 0; lane < kWriters; ++lane)
        load.StartWriter(lane, writesEach, 0);
    // -1 lets the last read show any writer, since it is open which one writes last.
    for (int lane = kWriters; lane < kWriters + kReaders; ++lane)
        load.StartReader(lane, -1);
    const std::optional<std::string> notReady = load.Go(kStepLimitMs);
    ASSERT_FALSE(notReady) << *notReady;
    const ULONGLONG start = GetTickCount64();

    // The writers end by their count. The readers are stopped only afterwards, so they read under
    // load for the whole time and their last read follows the last write.
    ExpectLanesEndWell(load, 0, kWriters - 1, RunLimitMs());
    load.StopReaders();
    ExpectLanesEndWell(load, kWriters, kWriters + kReaders - 1, kStepLimitMs);

    reliability::SharedStats& stats = load.Stats();
    const LONG writes = stats.Sum(&LaneCounters::operations, 0, kWriters - 1);
    const LONG reads = stats.Sum(&LaneCounters::operations, kWriters, kWriters + kReaders - 1);
    const LONG empty = stats.Sum(&LaneCounters::empty, kWriters, kWriters + kReaders - 1);
    // A writer counts a text after it has released the mutex, so four writers of 1000 texts must
    // give exactly 4000.
    EXPECT_EQ(writes, kWriters * writesEach);
    // Reads of the still empty region count as operations too, so they are subtracted to see
    // whether the reader met any text.
    for (int lane = kWriters; lane < kWriters + kReaders; ++lane)
        EXPECT_GT(stats.Lane(lane).operations - stats.Lane(lane).empty, 0)
            << "reader " << lane << " never saw a text";
    // Nobody is killed in this test, so an abandoned mutex would mean that a lane ended while it
    // owned it.
    EXPECT_EQ(stats.Sum(&LaneCounters::abandoned, 0, kWriters + kReaders - 1), 0);

    std::ostringstream figure;
    // Reads minus empty ones are the whole ones here: without a kill, a torn text ends its reader
    // with a fault.
    figure << "writers=" << kWriters << " readers=" << kReaders << " operations=" << writes + reads
           << " writes=" << writes << " reads=" << reads << " whole=" << reads - empty
           << " empty-before-first-write=" << empty
           << " seconds=" << reliability::SecondsSince(start) << " seed=" << seed;
    reliability::PrintFigure("region-contention", figure.str());
}

TEST(RegionUnderLoad, KilledMutexHolderNeverStopsWritersOrReaders)
{
    const unsigned seed = reliability::TestSeed();
    const int rounds = ByForm(ShortForm(20, 8), 100);
    constexpr int kWriters = 2;
    constexpr int kFirstReader = kWriters;
    constexpr int kLastReader = kFirstReader + 1;
    RegionLoad load(seed);
    // A count of 0 keeps the writers going until they are stopped, so every round finds them at
    // work.
    for (int lane = 0; lane < kWriters; ++lane)
        load.StartWriter(lane, 0, 0);
    for (int lane = kFirstReader; lane <= kLastReader; ++lane)
        load.StartReader(lane, reliability::kFinalWriter);
    const std::optional<std::string> notReady = load.Go(kStepLimitMs);
    ASSERT_FALSE(notReady) << *notReady;
    reliability::SharedStats& stats = load.Stats();
    const ULONGLONG start = GetTickCount64();

    const std::optional<std::string> fault = load.KillHoldersInRounds(rounds, kStepLimitMs);
    ASSERT_FALSE(fault) << *fault;

    // The order matters: a writer still running could overwrite the final text, and a reader
    // stopped before that text is written would end with the wrong last writer.
    load.StopWriters();
    ExpectLanesEndWell(load, 0, kWriters - 1, kStepLimitMs);
    ASSERT_TRUE(load.WriteFinalText(kStepLimitMs));
    load.StopReaders();
    ExpectLanesEndWell(load, kFirstReader, kLastReader, kStepLimitMs);

    // Each kill leaves the mutex abandoned once, to the next process that waits for it.
    const LONG abandoned = stats.Sum(&LaneCounters::abandoned, 0, kLastReader);
    // The abandoned wait falls to a counted lane, not to the next holder or to the final write,
    // because each round waits until both writers have written again.
    EXPECT_EQ(abandoned, rounds);
    const LONG writes = stats.Sum(&LaneCounters::operations, 0, kWriters - 1);
    const LONG reads = stats.Sum(&LaneCounters::operations, kFirstReader, kLastReader);
    std::ostringstream figure;
    figure << "kills=" << stats.Kills() << " abandoned-waits=" << abandoned
           << " torn-reads-after-kill=" << stats.Sum(&LaneCounters::torn, kFirstReader, kLastReader)
           << " writes=" << writes << " reads=" << reads
           << " seconds=" << reliability::SecondsSince(start) << " seed=" << seed;
    reliability::PrintFigure("abandoned-mutex", figure.str());
}

} // namespace
