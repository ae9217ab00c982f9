// Region cycle: CSharedMemory's lock, copy and unlock against the same Win32 calls by hand.
#include "comparison.h"
#include "handregion.h"
#include "regioncycle.h"

#include <string>

// Compares locked writes and then locked reads of one 512-byte block, both sides sharing the copy
// helpers so that only the locking calls around them differ. The writes come first because the
// reads need their text in the blocks. Both read cycles fill the same buffer, which is checked
// once at the end, outside the timed work.
int main()
{
    using namespace bench;

    // Each side has its own objects, so neither waits for the other's mutex.
    const std::string name = "BenchRegion" + std::to_string(GetCurrentProcessId());
    CSharedMemory region;
    const std::wstring handName(name.begin(), name.end());
    // The mapping and the mutex need different names, because Windows keeps both kinds of object
    // in one namespace.
    HandRegion hand((handName + L"Hand").c_str(), (handName + L"HandMutex").c_str(), kRegionSize);
    if (!region.Create((name + "Ours").c_str(), kRegionSize) || !hand.IsReady())
    {
        std::fprintf(stderr, "bench region: the regions cannot be made (last error %lu)\n",
                     GetLastError());
        return 1;
    }

    const RegionText text;
    ReadBuffer buffer;
    // As in the cycles of regioncycle.h: released after an abandoned wait too.
    auto handWrite = [&]
    {
        const bool acquired = WaitForSingleObject(hand.Mutex(), INFINITE) == WAIT_OBJECT_0;
        if (acquired)
            WriteText(hand.View(), text);
        // The release stands first in the condition: with acquired in front, an abandoned wait
        // would skip it and leave the mutex owned by this thread.
        return ReleaseMutex(hand.Mutex()) && acquired;
    };
    auto handRead = [&]
    {
        const bool acquired = WaitForSingleObject(hand.Mutex(), INFINITE) == WAIT_OBJECT_0;
        if (acquired)
            ReadText(hand.View(), buffer);
        return ReleaseMutex(hand.Mutex()) && acquired;
    };

    const std::string sample = "mean of " + std::to_string(kCyclesPerSample) + " cycles";
    const bool wrote =
        Compare({"region-write-twin",
                 "CSharedMemory Lock, write 511 bytes and the zero, Unlock "
                 "vs the same Win32 calls by hand",
                 sample.c_str(), "us"},
                kRegionRounds, Batch(kCyclesPerSample, [&] { return WriteCycle(region, text); }),
                Batch(kCyclesPerSample, handWrite), Goal::AtMost(1.05));
    const bool read =
        Compare({"region-read-twin",
                 "CSharedMemory Lock, read the text, Unlock "
                 "vs the same Win32 calls by hand",
                 sample.c_str(), "us"},
                kRegionRounds, Batch(kCyclesPerSample, [&] { return ReadCycle(region, buffer); }),
                Batch(kCyclesPerSample, handRead), Goal::AtMost(1.05));
    // ReadText ends the copy with a zero byte, here at index 511, so the string built from the
    // buffer has 511 characters and is compared whole with the text written.
    if (std::string(buffer) != text.bytes)
    {
        std::fprintf(stderr, "bench region: the read cycle did not read the text written\n");
        return 1;
    }
    return wrote && read ? 0 : 1;
}
