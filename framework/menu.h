// Classes in this file:
//   CMenu - a menu that the window system owns, such as a window's system menu.
#pragma once

#include <windows.h>

// A borrowed menu: the wrapper holds only the handle and never destroys the menu; the
// window that the menu belongs to does.
class CMenu
{
public:
    void Attach(HMENU hMenu) { m_hMenu = hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr)
    {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }

    HMENU m_hMenu = nullptr;
};
