// Implementation of the data exchange.
#include "dataexchange.h"

#include "wnd.h"

HWND CDataExchange::GetControl(int nIDC) const
{
    return m_pDlgWnd->GetControlHandle(nIDC);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd control;
    control.Attach(pDX->GetControl(nIDC));
    if (control.GetSafeHwnd() == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        control.GetWindowText(value);
        return;
    }
    CString shown;
    control.GetWindowText(shown);
    if (shown != value)
        control.SetWindowText(value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.GetSafeHwnd() == nullptr)
        rControl.Attach(pDX->GetControl(nIDC));
}
