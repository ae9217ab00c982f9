// Implementation of CWndHandle.
#include "wndhandle.h"

void framework::ReadWindowText(HWND hWnd, CString& rString)
{
    // The length may be larger than the text (it is an upper bound); the copy gives the count.
    const int length = ::GetWindowTextLengthW(hWnd);
    // GetWindowTextW counts the terminating zero in its limit but not in its result: with a length
    // of 5 it may write 6 characters and returns at most 5.
    const int copied = ::GetWindowTextW(hWnd, rString.GetBuffer(length), length + 1);
    // Zero comes back for an empty text and for a failure alike; both leave rString empty.
    rString.ReleaseBuffer(copied > 0 ? copied : 0);
}

void CWndHandle::SetWindowText(LPCWSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}

void CWndHandle::GetWindowText(CString& rString) const
{
    framework::ReadWindowText(m_hWnd, rString);
}

HICON CWndHandle::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

BOOL CWndHandle::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

void CWndHandle::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

LRESULT CWndHandle::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWndHandle::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWndHandle::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

CMenuHandle CWndHandle::GetSystemMenu(BOOL bRevert) const
{
    // With bRevert TRUE the system restores the default menu and returns null, so the result is
    // then a null handle even for a window that has a system menu.
    return CMenuHandle(::GetSystemMenu(m_hWnd, bRevert));
}

CWndHandle CWndHandle::FindWindow(LPCWSTR lpszClassName, LPCWSTR lpszWindowName)
{
    return CWndHandle(::FindWindowW(lpszClassName, lpszWindowName));
}
