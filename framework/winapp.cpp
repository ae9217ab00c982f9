// Implementation of CWinApp.
#include "winapp.h"

#include "win32/modulepath.h"

#include <cassert>

namespace
{

// The application object registers itself here when it is made.
CWinApp* g_pApp = nullptr;

CString ExecutableBaseName()
{
    CString path;
    const int length = static_cast<int>(win32::ExecutablePathInto(
        [&path](DWORD size)
        {
            path.ReleaseBuffer(0);
            return path.GetBuffer(static_cast<int>(size));
        }));
    path.ReleaseBuffer(length);
    LPCWSTR text = path;
    const int nameStart = static_cast<int>(win32::FileNameStart(text, static_cast<size_t>(length)));
    // The extension starts at the last dot, unless that dot starts the name.
    int nameEnd = length;
    for (int i = length - 1; i > nameStart; --i)
    {
        if (text[i] == L'.')
        {
            nameEnd = i;
            break;
        }
    }
    return CString(text + nameStart, nameEnd - nameStart);
}

} // namespace

CWinApp::CWinApp(LPCWSTR lpszAppName)
{
    assert(g_pApp == nullptr && "a program has one application object");
    g_pApp = this;
    m_strAppName = lpszAppName != nullptr ? CString(lpszAppName) : ExecutableBaseName();
}

CWinApp::~CWinApp()
{
    g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nIDResource));
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}
