// The entry of every program built on the library (linked with -municode -mwindows): runs the
// one application object that the program made during static initialisation.
#include "winapp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    if (pApp->InitInstance())
        return pApp->Run();
    if (pApp->m_pMainWnd != nullptr)
        ::DestroyWindow(pApp->m_pMainWnd->GetSafeHwnd());
    return pApp->ExitInstance();
}
