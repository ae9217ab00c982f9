// Classes in this file:
//   CWndHandle - a window known by its handle only: a value, copied freely, that never
//                destroys the window it names.
#pragma once

#include "menu.h"
#include "widestring.h"

#include <windows.h>

// The operations that need nothing but the handle. A window found by title, a control of a
// dialog and the window that runs a message map (CWnd) all use them; none owns the window.
class CWndHandle
{
public:
    CWndHandle() = default;
    explicit CWndHandle(HWND hWnd) : m_hWnd(hWnd) {}

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND hWnd) { m_hWnd = hWnd; }

    void SetWindowText(LPCWSTR lpszString);
    // The whole current text of the window.
    void GetWindowText(CString& rString) const;
    // bBigIcon TRUE sets ICON_BIG, FALSE ICON_SMALL; gives the previous icon.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    BOOL IsIconic() const;
    void GetClientRect(LPRECT lpRect) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Gives the id that the ticks carry, or 0 when no timer was started.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // The window's system menu, borrowed (the window destroys it); a null handle when it has
    // none.
    CMenuHandle GetSystemMenu(BOOL bRevert) const;
    // A top-level window of any process by class and title; a null handle when none matches.
    static CWndHandle FindWindow(LPCWSTR lpszClassName, LPCWSTR lpszWindowName);

    HWND m_hWnd = nullptr;
};

namespace framework
{

// The whole current text of any window into `rString`.
void ReadWindowText(HWND hWnd, CString& rString);

} // namespace framework
