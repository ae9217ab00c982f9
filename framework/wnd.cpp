// Implementation of CWnd: the window procedure that feeds the message maps.
#include "wnd.h"

#include "controlcache.h"
#include "dataexchange.h"
#include "windowhost.h"

#include <cassert>

CWnd::~CWnd()
{
    framework::UnmapWindow(m_mapEntry);
    // A window that outlives its object goes back to the procedure it had before, unless
    // another took over after ours: left on ours, it would get DefWindowProcW's processing
    // instead of its class's.
    if (m_pfnSuper != nullptr && ::IsWindow(m_hWnd) &&
        ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MapWindowProc))
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    // Whoever still points at this object (the application's main window) must stop: a dialog
    // that could not be made never had a window whose end would have said so.
    if (framework::WindowHost* pHost = framework::GetWindowHost())
        pHost->OnWindowGone(this);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // An exchange that throws (out of memory) must not leave the notifications locked out.
    struct NotificationLock
    {
        explicit NotificationLock(bool& bLocked) : m_bLocked(bLocked), m_bWasLocked(bLocked)
        {
            m_bLocked = true;
        }
        ~NotificationLock() { m_bLocked = m_bWasLocked; }
        bool& m_bLocked;
        const bool m_bWasLocked;
    } lock(m_bNotificationsLocked);
    CDataExchange dx(this, bSaveAndValidate, GetControlCache());
    DoDataExchange(&dx);
    // Nothing is validated, so nothing can fail.
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

framework::ControlCache* CWnd::GetControlCache()
{
    return nullptr;
}

void CWnd::OnPaint()
{
    DefWindowProc(WM_PAINT, 0, 0);
}

void CWnd::OnTimer(UINT_PTR nIDEvent)
{
    // Ticks with a callback never reach a window procedure, so a tick here has no lParam.
    DefWindowProc(WM_TIMER, nIDEvent, 0);
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

BOOL CWnd::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
{
    const HWND hWndSender = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    return static_cast<BOOL>(DefWindowProc(WM_COPYDATA, reinterpret_cast<WPARAM>(hWndSender),
                                           reinterpret_cast<LPARAM>(pCopyDataStruct)));
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog manager's procedure, beneath every dialog, is a plain function that
    // CallWindowProcW would only call; under Wine that call first goes into the system's unix
    // side and back, at every tick of a timer.
    if (m_pfnSuper == reinterpret_cast<WNDPROC>(&::DefDlgProcW))
        return ::DefDlgProcW(m_hWnd, message, wParam, lParam);
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CWnd::SubclassWindow(HWND hWnd)
{
    assert(m_hWnd == nullptr && m_pfnSuper == nullptr);
    m_hWnd = hWnd;
    framework::MapWindow(m_mapEntry, hWnd, this);
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MapWindowProc)));
}

LRESULT CALLBACK CWnd::MapWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = framework::FindMappedWindow(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    // No exception may leave: the 32-bit build unwinds with DWARF tables, which cannot pass
    // the system's frames that called us, and the program would end.
    try
    {
        return pWnd->WindowProc(message, wParam, lParam);
    }
    catch (...)
    {
        return pWnd->OnMessageFailed(message, wParam, lParam);
    }
}

LRESULT CWnd::OnMessageFailed(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        // A dialog whose initialisation failed is not left running half made: it ends, and
        // DoModal gives -1 as for a dialog that could not be made.
        ::EndDialog(m_hWnd, -1);
        return FALSE;
    case WM_PAINT:
        // The default painting validates the window; left invalid, it would be asked to
        // paint again and again.
        return m_hWnd != nullptr ? DefWindowProc(message, wParam, lParam) : 0;
    default:
        // 0 is each mapped message's result for "nothing done": WM_COPYDATA not taken, no
        // drag icon (the system draws its own), a command or tick that had no effect.
        return 0;
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY)
    {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        OnWindowGone();
        return result;
    }
    if (message == WM_COMMAND && m_bNotificationsLocked && IsOwnControl(lParam))
        return 0;

    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    // Commands that the window does not take go on to its host, the application.
    framework::WindowHost* pHost = framework::GetWindowHost();
    if (message == WM_COMMAND && pHost != nullptr &&
        pHost->OnUnhandledCommand(wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::IsOwnControl(LPARAM lParam) const
{
    const HWND hWndControl = reinterpret_cast<HWND>(lParam);
    return hWndControl != nullptr && ::GetParent(hWndControl) == m_hWnd;
}

void CWnd::OnWindowGone()
{
    framework::UnmapWindow(m_mapEntry);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    if (framework::WindowHost* pHost = framework::GetWindowHost())
        pHost->OnWindowGone(this);
}
