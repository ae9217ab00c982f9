// Implementation of the data exchange.
#include "dataexchange.h"

#include "wnd.h"

HWND CDataExchange::GetControl(int nIDC) const
{
    return m_pDlgWnd->GetControlHandle(nIDC);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* pDlgWnd = pDX->m_pDlgWnd;
    if (pDX->m_bSaveAndValidate)
    {
        pDlgWnd->GetControlText(nIDC, value);
        return;
    }
    CString shown;
    if (pDlgWnd->GetControlText(nIDC, shown) && shown != value)
        pDlgWnd->SetControlText(nIDC, value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.GetSafeHwnd() == nullptr)
        rControl.Attach(pDX->GetControl(nIDC));
}
