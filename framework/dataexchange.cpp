// Implementation of the data exchange.
#include "dataexchange.h"

#include "wnd.h"

HWND CDataExchange::GetControl(int nIDC) const
{
    return ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWndControl = pDX->GetControl(nIDC);
    if (hWndControl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        framework::ReadWindowText(hWndControl, value);
        return;
    }
    CString shown;
    framework::ReadWindowText(hWndControl, shown);
    if (shown != value)
        ::SetWindowTextW(hWndControl, value);
}

// At every exchange: after another DoModal of the same object, the control is a new window.
void DDX_Control(CDataExchange* pDX, int nIDC, CWndHandle& rControl)
{
    rControl.Attach(pDX->GetControl(nIDC));
}
