// A program on the class library whose application object reports its life cycle.
// usage: framework_lifecycle_app false|true EVENT
//   false: InitInstance sets a main window, posts itself a message and returns FALSE.
//   true:  InitInstance posts itself a message and a quit message and returns what
//          CWinApp's own InitInstance returns.
//   nodialog: InitInstance sets as main window a dialog on its stack whose template does not
//          exist, runs it (it cannot be made) and returns FALSE.
// The exit status is what ExitInstance saw (kSeen... bits); the destructor of the application
// object sets the named event EVENT, so the parent sees that it ran at exit.
#include "framework.h"
#include "lifecycle.h"
#include "win32/uniquehandle.h"

#include <shellapi.h>

#include <string>

class LifecycleApp : public CWinApp
{
public:
    ~LifecycleApp() override
    {
        const win32::UniqueHandle destroyed(
            OpenEventW(EVENT_MODIFY_STATE, FALSE, m_strDestroyedEvent.c_str()));
        if (destroyed.IsValid())
            SetEvent(destroyed.Get());
    }

    BOOL InitInstance() override
    {
        int argc = 0;
        LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
        const std::wstring mode = argc >= 3 ? argv[1] : L"";
        m_strDestroyedEvent = argc >= 3 ? argv[2] : L"";
        LocalFree(argv);

        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
        if (mode == L"true")
        {
            PostQuitMessage(0);
            return CWinApp::InitInstance();
        }
        if (mode == L"nodialog")
        {
            CDialog dlg(kMissingTemplate);
            m_pMainWnd = &dlg;
            dlg.DoModal();
            return FALSE;
        }
        m_hWndMain = CreateWindowExW(0, L"STATIC", L"lifecycle", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr, nullptr, nullptr);
        m_mainWindow.Attach(m_hWndMain);
        m_pMainWnd = &m_mainWindow;
        return FALSE;
    }

    int ExitInstance() override
    {
        int seen = kSeenExitInstance;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE))
            seen |= kSeenPostedMessageUnread;
        if (m_hWndMain != nullptr && !IsWindow(m_hWndMain))
            seen |= kSeenMainWindowDestroyed;
        if (m_pMainWnd == nullptr)
            seen |= kSeenMainWindowCleared;
        return seen;
    }

private:
    static constexpr UINT kMissingTemplate = 0x7F00;

    std::wstring m_strDestroyedEvent;
    CWnd m_mainWindow;
    HWND m_hWndMain = nullptr;
};

namespace
{
LifecycleApp theApp;
} // namespace
