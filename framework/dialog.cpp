// Implementation of CDialog.
#include "dialog.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()
// clang-format on

INT_PTR CDialog::DoModal()
{
    const HWND hWndOwner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // The dialog manager destroys the window before it returns, and gives -1 when the
    // window cannot be made.
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nIDTemplate),
                             hWndOwner, &DialogProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    ::EndDialog(m_hWnd, nResult);
}

framework::ControlCache* CDialog::GetControlCache()
{
    return &m_controls;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && (HIWORD(wParam) == EN_UPDATE || HIWORD(wParam) == EN_CHANGE))
        m_controls.Forget(reinterpret_cast<HWND>(lParam));
    else if (message == WM_NCDESTROY)
        m_controls.Clear();
    return CWnd::WindowProc(message, wParam, lParam);
}

// The dialog manager's own procedure calls this one. From WM_INITDIALOG on the window's
// messages go through the object's map first (SubclassWindow), and what the map leaves comes
// back here through the dialog manager: FALSE gives it the default processing.
INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDialog = reinterpret_cast<CDialog*>(lParam);
    pDialog->SubclassWindow(hWnd);
    // As in the window procedure, no exception may pass the dialog manager's frames.
    try
    {
        return pDialog->OnInitDialog();
    }
    catch (...)
    {
        return pDialog->OnMessageFailed(message, wParam, lParam);
    }
}
