// Classes in this file:
//   LaneCounters - what one child of a load test has done, as its parent reads it.
//   SharedStats  - a named block of lane counters that a test's children share with it.
#pragma once

#include "win32/uniquehandle.h"

#include <windows.h>

#include <string>

namespace reliability
{

constexpr int kMaxLanes = 8;
constexpr int kMaxWriters = 4; // writer ids 0..3 are lanes; higher ids mark other writers

// Each lane is written by one child only; the parent reads while the children run.
struct LaneCounters
{
    volatile LONG operations;   // writes or reads done
    volatile LONG abandoned;    // waits that found the mutex abandoned by a killed holder
    volatile LONG torn;         // reads of a text that a killed holder left half-written
    volatile LONG empty;        // reads of an empty region
    volatile LONG lastSequence; // a writer's last text
    volatile LONG killsAtLast;  // the kill count seen under the mutex at the last operation
    volatile LONG newestSeen[kMaxWriters]; // a reader's newest text of each writer, -1 none
};

// Made by the parent, opened by name in each child. Each lane also has an auto-reset
// "progress" event that its child sets after every operation.
class SharedStats
{
public:
    explicit SharedStats(const std::wstring& name);
    ~SharedStats();
    SharedStats(const SharedStats&) = delete;
    SharedStats& operator=(const SharedStats&) = delete;

    bool IsOpen() const { return m_block != nullptr; }
    const std::wstring& Name() const { return m_name; }
    LaneCounters& Lane(int lane);
    std::wstring ProgressEventName(int lane) const;

    // Holders killed so far: raised by the parent while the holder still owns the mutex,
    // so whoever reads it under the mutex after the kill sees the new count.
    LONG Kills() const;
    void AddKill();

    // Sums of one counter over the given lanes.
    LONG Sum(volatile LONG LaneCounters::*counter, int firstLane, int lastLane);

private:
    struct Block
    {
        volatile LONG kills;
        LaneCounters lanes[kMaxLanes];
    };

    std::wstring m_name;
    win32::UniqueHandle m_mapping;
    Block* m_block;
};

} // namespace reliability
