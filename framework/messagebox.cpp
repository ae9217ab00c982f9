// Implementation of AfxMessageBox.
#include "messagebox.h"

#include "winapp.h"

// Shows a message box through MessageBoxW. Without a main window it has no owner, and without an
// application object the null caption gives the system's default title.
int AfxMessageBox(LPCWSTR lpszText, UINT nType)
{
    CWinApp* pApp = AfxGetApp();
    const HWND hWndOwner =
        pApp != nullptr && pApp->m_pMainWnd != nullptr ? pApp->m_pMainWnd->GetSafeHwnd() : nullptr;
    if ((nType & MB_ICONMASK) == 0)
        nType |= MB_ICONEXCLAMATION;
    return ::MessageBoxW(hWndOwner, lpszText, pApp != nullptr ? pApp->GetAppName() : nullptr,
                         nType);
}
