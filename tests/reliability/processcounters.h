// Functions in this file: the platform's counters of a process, read from outside it, and a
// count of this process's own GDI objects.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace reliability
{

struct ProcessCounters
{
    ULONG handles;        // kernel handles the process holds
    SIZE_T workingSet;    // bytes of memory resident
    SIZE_T pagefileUsage; // bytes of memory committed
    DWORD gdiObjects;     // GetGuiResources; 0 under Wine, which does not count them
    DWORD userObjects;    // likewise
};

// Handles are counted in the system's handle table (NtQuerySystemInformation), since
// GetProcessHandleCount gives 0 under Wine; the table serves every process alike. Wine 8's
// server crashes on that query while a process holds no handle yet (a process just made): it
// walks such a process's table without end. A suite that reads it runs in a Wine session of
// its own (OWN_SESSION), so that it can end no server but its own.
bool ReadProcessCounters(HANDLE process, DWORD processId, ProcessCounters& counters);

// The process's handles by the kind of object (the table's type index, which only compares
// within one run); false when the table cannot be read.
bool CountHandlesByKind(DWORD processId, std::map<USHORT, ULONG>& kinds);

// GDI objects alive in this process: GetGuiResources where it counts them; under Wine, which
// gives 0, every handle index is tried with GetObjectType. The count includes what other
// threads hold for a moment, such as the regions of a paint: for a steady figure, count on the
// thread that paints, between two of its messages.
int CountOwnGdiObjects();

std::string DescribeCounters(const ProcessCounters& counters);

} // namespace reliability
