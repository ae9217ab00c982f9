// Implementation of the window map.
#include "windowmap.h"

namespace
{

thread_local framework::WindowMapEntry* t_pFirst = nullptr;

} // namespace

void framework::MapWindow(WindowMapEntry& entry, HWND hWnd, CWnd* pWnd)
{
    entry.hWnd = hWnd;
    entry.pWnd = pWnd;
    entry.pNext = t_pFirst;
    t_pFirst = &entry;
}

void framework::UnmapWindow(WindowMapEntry& entry)
{
    // Walks the links themselves, starting at t_pFirst, so taking out the first entry is the same
    // assignment as taking out a later one.
    for (WindowMapEntry** ppLink = &t_pFirst; *ppLink != nullptr; ppLink = &(*ppLink)->pNext)
    {
        if (*ppLink == &entry)
        {
            *ppLink = entry.pNext;
            // The list has already been joined past this entry, so its pNext can go; unmapping it
            // again finds nothing.
            entry = WindowMapEntry();
            return;
        }
    }
}

CWnd* framework::FindMappedWindow(HWND hWnd)
{
    for (const WindowMapEntry* pEntry = t_pFirst; pEntry != nullptr; pEntry = pEntry->pNext)
        if (pEntry->hWnd == hWnd)
            return pEntry->pWnd;
    return nullptr;
}
