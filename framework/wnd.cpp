// Implementation of CWnd: the data exchange and the default handlers.
#include "wnd.h"

#include "dataexchange.h"

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    const FlagScope lock(m_bNotificationsLocked, true);
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // Nothing is validated, so nothing can fail.
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::OnPaint()
{
    m_bPassedOn = true;
}

void CWnd::OnTimer(UINT_PTR)
{
    m_bPassedOn = true;
}

void CWnd::OnSysCommand(UINT, LPARAM)
{
    m_bPassedOn = true;
}

BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*)
{
    m_bPassedOn = true;
    return FALSE;
}

bool CWnd::IsOwnControl(LPARAM lParam) const
{
    const HWND hWndControl = reinterpret_cast<HWND>(lParam);
    return hWndControl != nullptr && ::GetParent(hWndControl) == m_hWnd;
}
