// Peer reference: the region cycle through CSharedMemory against the same cycle with
// Boost.Interprocess. No goal: Boost's named mutex is not a kernel mutex.
#include "boostregion.h"
#include "comparison.h"
#include "regioncycle.h"

#include <string>

// Times a locked copy into and out of a 512-byte block, with each side on its own region and
// mutex. Writes are compared first, so that they leave the 511-byte text in both blocks for the
// reads to copy out. The exit status is 0 only when both objects could be made and both
// comparisons succeed.
int main()
{
    using namespace bench;
    using NamedMutexLock = boost::interprocess::scoped_lock<boost::interprocess::named_mutex>;

    const std::string name = "BenchRegion" + std::to_string(GetCurrentProcessId());
    CSharedMemory region;
    if (!region.Create((name + "Ours").c_str(), kRegionSize))
    {
        std::fprintf(stderr, "bench region-boost: the region cannot be made (last error %lu)\n",
                     GetLastError());
        return 1;
    }
    // Make has already printed the reason when it returns null, so this path adds no message.
    const std::unique_ptr<BoostRegion> boost = BoostRegion::Make(name + "Boost", kRegionSize);
    if (!boost)
        return 1;

    const RegionText text;
    ReadBuffer buffer;
    auto boostWrite = [&]
    {
        // The mutex is taken here and released as the lambda returns, so both fall inside the
        // cycle, as Lock and Unlock do on the other side.
        NamedMutexLock locker(boost->Mutex());
        WriteText(boost->View(), text);
        return true;
    };
    auto boostRead = [&]
    {
        NamedMutexLock locker(boost->Mutex());
        ReadText(boost->View(), buffer);
        return true;
    };

    const std::string sample = "mean of " + std::to_string(kCyclesPerSample) + " cycles";
    const bool wrote =
        Compare({"region-boost-write",
                 "CSharedMemory write cycle vs Boost.Interprocess "
                 "windows_shared_memory with its named_mutex",
                 sample.c_str(), "us"},
                kRegionRounds, Batch(kCyclesPerSample, [&] { return WriteCycle(region, text); }),
                Batch(kCyclesPerSample, boostWrite), Goal::None());
    // Runs even when the write comparison failed, since the two results are joined only at the
    // end.
    const bool read =
        Compare({"region-boost-read",
                 "CSharedMemory read cycle vs Boost.Interprocess "
                 "windows_shared_memory with its named_mutex",
                 sample.c_str(), "us"},
                kRegionRounds, Batch(kCyclesPerSample, [&] { return ReadCycle(region, buffer); }),
                Batch(kCyclesPerSample, boostRead), Goal::None());
    return wrote && read ? 0 : 1;
}
