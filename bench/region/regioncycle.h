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

inline bool WriteCycle(CSharedMemory& region, const RegionText& text)
{
    if (!region.Lock(INFINITE))
        return false;
    WriteText(region.GetData(), text);
    return region.Unlock() != FALSE;
}

inline bool ReadCycle(CSharedMemory& region, ReadBuffer& buffer)
{
    if (!region.Lock(INFINITE))
        return false;
    ReadText(region.GetData(), buffer);
    return region.Unlock() != FALSE;
}

} // namespace bench
