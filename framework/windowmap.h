// Classes in this file:
//   framework::WindowMapEntry - the link of one window to the C++ object that runs it.
// Also the map's three operations: MapWindow, UnmapWindow and FindMappedWindow.
#pragma once

#include <windows.h>

class CWnd;

namespace framework
{

// The map lives in this process's memory, not in the window's user-data slot: any process on
// the desktop can write that slot, and a foreign value there would be taken for the object.
// A window's messages all arrive on the thread that made it, so each thread keeps a map of its
// own and needs no lock. A thread runs a handful of windows at most, so the map is a list
// whose entries live in the objects themselves: mapping allocates nothing and cannot fail.
struct WindowMapEntry
{
    HWND hWnd = nullptr;
    CWnd* pWnd = nullptr;
    WindowMapEntry* pNext = nullptr;
};

// Links `hWnd` to `pWnd` on this thread; `entry` must stay in place until unmapped.
void MapWindow(WindowMapEntry& entry, HWND hWnd, CWnd* pWnd);
// Removes the entry from this thread's map; an entry not mapped is left as it is.
void UnmapWindow(WindowMapEntry& entry);
// The object that runs `hWnd` on this thread, or null.
CWnd* FindMappedWindow(HWND hWnd);

} // namespace framework
