// Implementation of ObjectCounts.
#include "objectcounts.h"

#include "processcounters.h"

namespace allocfail
{
namespace
{

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountOwnWindow(HWND hWnd, LPARAM lParam)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(hWnd, &processId);
    if (processId == GetCurrentProcessId())
    {
        CountChild(hWnd, lParam);
        EnumChildWindows(hWnd, &CountChild, lParam);
    }
    return TRUE;
}

int CountOwnUserObjects()
{
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    if (counted != 0)
        return static_cast<int>(counted);
    int windows = 0;
    EnumWindows(&CountOwnWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The number of system colours, COLOR_SCROLLBAR (0) to COLOR_MENUBAR (30).
constexpr int kSystemColours = 31;

void CountOwnGdiObjects(int (&kinds)[ObjectCounts::kGdiKinds])
{
    // Wine makes the brush of a system colour at its first use (a caption drawn active for the
    // first time) and keeps it: all are made here, before any count.
    for (int colour = 0; colour < kSystemColours; ++colour)
        GetSysColorBrush(colour);
    for (int& count : kinds)
        count = 0;
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0)
    {
        kinds[0] = static_cast<int>(counted);
        return;
    }
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index)
    {
        const DWORD kind = GetObjectType(reinterpret_cast<HGDIOBJ>(index));
        if (kind != 0)
            ++kinds[kind < ObjectCounts::kGdiKinds ? kind : 0];
    }
}

// Under Wine the table gives kind 0 to the server's objects of no named kind, which no call
// of the programs makes (their mutexes, sections, events and threads all have one); it was
// seen to grow by one now and then, whatever the test did.
constexpr USHORT kUnnamedKind = 0;

} // namespace

bool ObjectCounts::Read(ObjectCounts& counts)
{
    if (!reliability::CountHandlesByKind(GetCurrentProcessId(), counts.handles))
        return false;
    CountOwnGdiObjects(counts.gdiObjects);
    counts.userObjects = CountOwnUserObjects();
    return true;
}

bool ObjectCounts::NoMoreThan(const ObjectCounts& before) const
{
    for (int kind = 0; kind < kGdiKinds; ++kind)
        if (kind != OBJ_DC && kind != OBJ_REGION && gdiObjects[kind] > before.gdiObjects[kind])
            return false;
    for (const auto& kind : handles)
    {
        if (kind.first == kUnnamedKind)
            continue;
        const auto found = before.handles.find(kind.first);
        if (kind.second > (found != before.handles.end() ? found->second : 0))
            return false;
    }
    return userObjects <= before.userObjects;
}

std::ostream& operator<<(std::ostream& out, const ObjectCounts& counts)
{
    out << "handles(kind:count)=";
    for (const auto& kind : counts.handles)
        out << " " << kind.first << ":" << kind.second;
    out << " user=" << counts.userObjects << " gdi(kind:count)=";
    for (int kind = 0; kind < ObjectCounts::kGdiKinds; ++kind)
        if (counts.gdiObjects[kind] != 0)
            out << " " << kind << ":" << counts.gdiObjects[kind];
    return out;
}

} // namespace allocfail
