// Classes in this file:
//   CMenuHandle - a menu that someone else owns, such as a window's system menu.
#pragma once

#include <windows.h>

// A borrowed menu: a value that holds only the handle and never destroys the menu; the window
// that the menu belongs to does.
class CMenuHandle
{
public:
    CMenuHandle() = default;
    explicit CMenuHandle(HMENU hMenu) : m_hMenu(hMenu) {}

    HMENU GetSafeHmenu() const { return m_hMenu; }

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr)
    {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }

    HMENU m_hMenu = nullptr;
};
