// Implementation of the data exchange.
#include "dataexchange.h"

#include "controlcache.h"
#include "wnd.h"

// Moves text between a dialog's controls and its members, in one direction per CDataExchange. The
// control operations go through the ControlCache when one was given and otherwise ask the window
// directly. DDX_Text chooses its direction from m_bSaveAndValidate and builds on those operations,
// while DDX_Control attaches the handle in both directions.
HWND CDataExchange::GetControl(int nIDC) const
{
    if (m_pCache != nullptr)
        return m_pCache->GetControl(m_pDlgWnd->GetSafeHwnd(), nIDC);
    return ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
}

BOOL CDataExchange::GetControlText(int nIDC, CString& rString) const
{
    if (m_pCache != nullptr)
        return m_pCache->GetControlText(m_pDlgWnd->GetSafeHwnd(), nIDC, rString);
    const HWND hWndControl = GetControl(nIDC);
    if (hWndControl == nullptr)
        return FALSE;
    framework::ReadWindowText(hWndControl, rString);
    return TRUE;
}

BOOL CDataExchange::CompareControlText(int nIDC, const CString& value, bool& rbSame) const
{
    if (m_pCache != nullptr)
        return m_pCache->CompareControlText(m_pDlgWnd->GetSafeHwnd(), nIDC, value, rbSame);
    CString shown;
    if (!GetControlText(nIDC, shown))
        return FALSE;
    rbSame = shown == value;
    return TRUE;
}

void CDataExchange::SetControlText(int nIDC, LPCWSTR lpszString) const
{
    if (m_pCache != nullptr)
    {
        // The cache must make this change itself, because it also has to mark its kept text as
        // unknown.
        m_pCache->SetControlText(m_pDlgWnd->GetSafeHwnd(), nIDC, lpszString);
        return;
    }
    if (const HWND hWndControl = GetControl(nIDC))
        ::SetWindowTextW(hWndControl, lpszString);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bSaveAndValidate)
    {
        // The result is ignored: with no such control, the member keeps its old value.
        pDX->GetControlText(nIDC, value);
        return;
    }
    bool bSame = false;
    // FALSE from the comparison means there is no control, so bSame is not consulted and nothing
    // is set.
    if (pDX->CompareControlText(nIDC, value, bSame) && !bSame)
        pDX->SetControlText(nIDC, value);
}

// At every exchange: after another DoModal of the same object, the control is a new window.
void DDX_Control(CDataExchange* pDX, int nIDC, CWndHandle& rControl)
{
    rControl.Attach(pDX->GetControl(nIDC));
}
