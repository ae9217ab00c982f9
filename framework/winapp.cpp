// Implementation of CWinApp.
#include "winapp.h"

#include <cassert>
#include <string>

namespace
{

// The application object registers itself here when it is made.
CWinApp* g_pApp = nullptr;

CString ExecutableBaseName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return CString();
        if (length < path.size())
        {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t nameStart = path.find_last_of(L"\\/") + 1;
    std::wstring name = path.substr(nameStart);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return CString(name.c_str());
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
    if (g_pApp == this)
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
