// The region cycles that every region benchmark times, and the plan of their rounds.
// The work inside the lock is the same for each side compared: the dialog's write of its
// longest text and its read of the block's text.
#pragma once

#include "sharedmemory.h"

#include <windows.h>

#include <cstring>

namespace bench
{

constexpr DWORD kRegionSize = 512;
// Short samples, many rounds: the two samples of a round then see the same machine.
constexpr int kRegionRounds = 401;
constexpr int kCyclesPerSample = 20;

// The longest text the region holds: 511 bytes and the zero byte, filling the block.
struct RegionText
{
    RegionText()
    {
        std::memset(bytes, 'x', kRegionSize - 1);
        bytes[kRegionSize - 1] = '\0';
    }
    char bytes[kRegionSize];
};

using ReadBuffer = char[kRegionSize + 1];

inline void WriteText(char* block, const RegionText& text)
{
    std::memcpy(block, text.bytes, kRegionSize);
}

// Copies the block's text up to its first zero byte, or the whole block when it has none.
inline void ReadText(const char* block, ReadBuffer& buffer)
{
    const size_t length = strnlen(block, kRegionSize);
    std::memcpy(buffer, block, length);
    buffer[length] = '\0';
}

// A cycle fails unless the wait acquired the mutex normally, and releases the mutex in every
// case: after an abandoned wait this thread owns it all the same, and after a failed one the
// release fails without effect.
inline bool WriteCycle(CSharedMemory& region, const RegionText& text)
{
    const bool acquired = region.Lock(INFINITE) != FALSE;
    if (acquired)
        WriteText(region.GetData(), text);
    return region.Unlock() && acquired;
}

inline bool ReadCycle(CSharedMemory& region, ReadBuffer& buffer)
{
    const bool acquired = region.Lock(INFINITE) != FALSE;
    if (acquired)
        ReadText(region.GetData(), buffer);
    return region.Unlock() && acquired;
}

} // namespace bench
