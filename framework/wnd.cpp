// Implementation of CWnd: the window procedure that feeds the message maps.
#include "wnd.h"

#include "dataexchange.h"
#include "menu.h"
#include "winapp.h"

#include <cassert>

void CWnd::SetWindowText(LPCWSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}

namespace
{

void ReadWindowText(HWND hWnd, CString& rString)
{
    // The length may be larger than the text (it is an upper bound); the copy gives the count.
    const int length = ::GetWindowTextLengthW(hWnd);
    const int copied = ::GetWindowTextW(hWnd, rString.GetBuffer(length), length + 1);
    rString.ReleaseBuffer(copied > 0 ? copied : 0);
}

// Edits of one line report every change of their text to their parent, also one made with
// WM_SETTEXT; edits of several lines do not report that one.
bool IsSingleLineEdit(HWND hWnd)
{
    wchar_t className[8] = {};
    return ::GetClassNameW(hWnd, className, 8) == 4 && ::lstrcmpiW(className, L"Edit") == 0 &&
           (::GetWindowLongPtrW(hWnd, GWL_STYLE) & ES_MULTILINE) == 0;
}

} // namespace

void CWnd::GetWindowText(CString& rString) const
{
    ReadWindowText(m_hWnd, rString);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    CWinApp* pApp = AfxGetApp();
    assert(pApp != nullptr);
    return pApp->m_borrowedMenus.Get(::GetSystemMenu(m_hWnd, bRevert));
}

CWnd* CWnd::FindWindow(LPCWSTR lpszClassName, LPCWSTR lpszWindowName)
{
    CWinApp* pApp = AfxGetApp();
    assert(pApp != nullptr);
    return pApp->m_borrowedWindows.Get(::FindWindowW(lpszClassName, lpszWindowName));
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
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // Nothing is validated, so nothing can fail.
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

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
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CWnd::SubclassWindow(HWND hWnd)
{
    assert(m_hWnd == nullptr && m_pfnSuper == nullptr);
    m_hWnd = hWnd;
    // The user data slot, not a window property: Wine answers a property through its server,
    // and the lookup runs for every message.
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
}

LRESULT CALLBACK CWnd::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    // No exception may leave: the 32-bit build unwinds with DWARF tables, which cannot pass
    // the system's frames that called us, and the program would end.
    try
    {
        return pWnd->OnMessage(message, wParam, lParam);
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

LRESULT CWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY)
    {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        OnWindowGone();
        return result;
    }
    if (message == WM_COMMAND && (HIWORD(wParam) == EN_UPDATE || HIWORD(wParam) == EN_CHANGE))
        ForgetControlText(reinterpret_cast<HWND>(lParam));
    if (message == WM_COMMAND && m_bNotificationsLocked && IsOwnControl(lParam))
        return 0;

    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    // Commands that the window does not take go on to the application's map.
    CWinApp* pApp = AfxGetApp();
    if (message == WM_COMMAND && pApp != nullptr &&
        pApp->OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

HWND CWnd::GetControlHandle(int nID)
{
    if (const KeptControl* pKept = FindKeptControl(nID))
        return pKept->hWnd;
    const HWND hWndControl = ::GetDlgItem(m_hWnd, nID);
    if (hWndControl != nullptr && m_nControls < kControlsKept)
    {
        KeptControl& kept = m_controls[m_nControls++];
        kept.nID = nID;
        kept.hWnd = hWndControl;
        kept.bTellsChanges = IsSingleLineEdit(hWndControl);
        kept.bTextKnown = false;
    }
    return hWndControl;
}

BOOL CWnd::GetControlText(int nID, CString& rString)
{
    const HWND hWndControl = GetControlHandle(nID);
    if (hWndControl == nullptr)
        return FALSE;
    KeptControl* pKept = FindKeptControl(nID);
    if (pKept == nullptr || !pKept->bTellsChanges)
    {
        ReadWindowText(hWndControl, rString);
        return TRUE;
    }
    if (!pKept->bTextKnown)
    {
        ReadWindowText(hWndControl, pKept->strText);
        pKept->bTextKnown = true;
    }
    rString = pKept->strText;
    return TRUE;
}

void CWnd::SetControlText(int nID, LPCWSTR lpszString)
{
    const HWND hWndControl = GetControlHandle(nID);
    if (hWndControl == nullptr)
        return;
    ::SetWindowTextW(hWndControl, lpszString);
    // An edit may show the text otherwise than given (in upper case, cut to its limit).
    ForgetControlText(hWndControl);
}

CWnd::KeptControl* CWnd::FindKeptControl(int nID)
{
    for (int i = 0; i < m_nControls; ++i)
        if (m_controls[i].nID == nID)
            return &m_controls[i];
    return nullptr;
}

void CWnd::ForgetControlText(HWND hWndControl)
{
    for (int i = 0; i < m_nControls; ++i)
        if (m_controls[i].hWnd == hWndControl)
            m_controls[i].bTextKnown = false;
}

bool CWnd::IsOwnControl(LPARAM lParam) const
{
    const HWND hWndControl = reinterpret_cast<HWND>(lParam);
    return hWndControl != nullptr && ::GetParent(hWndControl) == m_hWnd;
}

void CWnd::OnWindowGone()
{
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    m_nControls = 0;
    m_pfnSuper = nullptr;
    CWinApp* pApp = AfxGetApp();
    // The main window pointer must never outlive the window. No quit message is posted: no
    // loop would read it, and it would end the next modal loop on this thread.
    if (pApp != nullptr && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
}
