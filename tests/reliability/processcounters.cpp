// Implementation of the process counters.
#include "processcounters.h"

#include <psapi.h>

#include <map>
#include <sstream>
#include <vector>

namespace reliability
{
namespace
{

// The system's extended handle table: information class 64, an entry per open handle.
constexpr ULONG kSystemExtendedHandleInformation = 64;
// NTSTATUS values with the top bit set are negative as LONG, so the constant is cast to compare
// equal with what the query returns.
constexpr LONG kStatusInfoLengthMismatch = static_cast<LONG>(0xC0000004);

// Mirrors the layout the system writes, field for field. Entries are reached by stepping
// sizeof(HandleEntry), 40 bytes in a 64-bit build, so a changed or dropped field would misread
// every entry after the first.
struct HandleEntry
{
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handleValue;
    ULONG grantedAccess;
    USHORT creatorBackTraceIndex;
    USHORT objectTypeIndex;
    ULONG handleAttributes;
    ULONG reserved;
};

// The one-element array stands for `count` entries that follow in the same buffer; `count` is the
// bound for indexing it, not the declared size.
struct HandleTable
{
    ULONG_PTR count;
    ULONG_PTR reserved;
    HandleEntry entries[1];
};

using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

} // namespace

// `kinds` is cleared only once the table has been read, so a failed call leaves the caller's map
// as it was. A process without entries gives an empty map and true.
bool CountHandlesByKind(DWORD processId, std::map<USHORT, ULONG>& kinds)
{
    const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr)
        return false;
    std::vector<char> buffer(1 << 20);
    LONG status;
    ULONG needed = 0;
    // Handles may be opened between two calls, so the buffer doubles (1 MiB, 2 MiB, 4 MiB) until
    // the whole table fits.
    while ((status = query(kSystemExtendedHandleInformation, buffer.data(),
                           static_cast<ULONG>(buffer.size()), &needed)) ==
           kStatusInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return false;
    const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
    kinds.clear();
    for (ULONG_PTR i = 0; i < table->count; ++i)
        if (table->entries[i].processId == processId)
            ++kinds[table->entries[i].objectTypeIndex];
    return true;
}

namespace
{

bool CountHandles(DWORD processId, ULONG& handles)
{
    std::map<USHORT, ULONG> kinds;
    if (!CountHandlesByKind(processId, kinds))
        return false;
    handles = 0;
    for (const auto& kind : kinds)
        handles += kind.second;
    return true;
}

} // namespace

// `process` and `processId` must name the same process: the first serves the memory and GUI
// figures, the second the handle table. When the handle count fails, the other fields are already
// filled, so false means none of them should be used.
bool ReadProcessCounters(HANDLE process, DWORD processId, ProcessCounters& counters)
{
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    if (!GetProcessMemoryInfo(process, &memory, sizeof(memory)))
        return false;
    counters.workingSet = memory.WorkingSetSize;
    counters.pagefileUsage = memory.PagefileUsage;
    counters.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    counters.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    return CountHandles(processId, counters.handles);
}

int CountOwnGdiObjects()
{
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0)
        return static_cast<int>(counted);
    int objects = 0;
    // Starts at 1 because 0 is the null handle; GetObjectType gives 0 for an index with no live
    // object.
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++objects;
    return objects;
}

std::string DescribeCounters(const ProcessCounters& counters)
{
    std::ostringstream text;
    // Sizes are cut down to whole KiB: 2047 bytes print as 1.
    text << "handles=" << counters.handles << " working-set-kib=" << counters.workingSet / 1024
         << " pagefile-kib=" << counters.pagefileUsage / 1024
         << " gdi(GetGuiResources)=" << counters.gdiObjects
         << " user(GetGuiResources)=" << counters.userObjects;
    return text.str();
}

} // namespace reliability
