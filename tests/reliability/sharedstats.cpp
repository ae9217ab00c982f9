// Implementation of SharedStats.
#include "sharedstats.h"

#include <cassert>

namespace reliability
{

SharedStats::SharedStats(const std::wstring& name) : m_name(name), m_block(nullptr)
{
    // Success is told from "already there" by the last error alone, so a value left by an earlier
    // call must not be taken for this one's.
    SetLastError(0);
    m_mapping.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                       sizeof(Block), name.c_str()));
    if (!m_mapping.IsValid())
        return;
    // Read before MapViewOfFile, which may set the last error itself.
    const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
    m_block =
        static_cast<Block*>(MapViewOfFile(m_mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(Block)));
    // New memory is zero, which would read as text 0 already seen. Only the creator writes the
    // -1s; a later opener would wipe what readers have recorded.
    if (m_block != nullptr && created)
        for (LaneCounters& lane : m_block->lanes)
            for (volatile LONG& seen : lane.newestSeen)
                seen = -1;
}

SharedStats::~SharedStats()
{
    if (m_block != nullptr)
        UnmapViewOfFile(m_block);
}

LaneCounters& SharedStats::Lane(int lane)
{
    assert(m_block != nullptr && lane >= 0 && lane < kMaxLanes);
    return m_block->lanes[lane];
}

std::wstring SharedStats::ProgressEventName(int lane) const
{
    return m_name + L"_progress_" + std::to_wstring(lane);
}

LONG SharedStats::Kills() const
{
    return m_block->kills;
}

void SharedStats::AddKill()
{
    InterlockedIncrement(&m_block->kills);
}

LONG SharedStats::Sum(volatile LONG LaneCounters::*counter, int firstLane, int lastLane)
{
    LONG sum = 0;
    // lastLane is included: 0 to 3 adds four lanes. Lanes are read one after another, so with
    // children running the sum is no snapshot.
    for (int lane = firstLane; lane <= lastLane; ++lane)
        sum += Lane(lane).*counter;
    return sum;
}

} // namespace reliability
