// The baseline dialog program: a modal dialog from a template whose check box starts and
// stops a 10 ms timer that does nothing, on plain Win32. Built like the programs, so what it
// costs is what any such dialog costs, and what the programs cost beyond it is their own.
#include "baredialog.h"

#include <windows.h>

namespace
{

constexpr UINT_PTR kTimerId = 2;
constexpr UINT kTimerPeriodMs = 10;

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
    case WM_INITDIALOG:
        return TRUE;
    case WM_TIMER:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL)
        {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_BARE_TIMER && HIWORD(wParam) == BN_CLICKED)
        {
            if (IsDlgButtonChecked(dialog, IDC_BARE_TIMER) == BST_CHECKED)
                SetTimer(dialog, kTimerId, kTimerPeriodMs, nullptr);
            else
                KillTimer(dialog, kTimerId);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_BARE_DIALOG), nullptr, &BareDialogProc, 0);
    return 0;
}
