// Classes in this file:
//   RunningDialog - a dialog of the class library run modally on a thread of its own, so that
//                   a test drives the real dialog with window messages from its own thread.
// For suites that link the class library.
#pragma once

#include "childprocess.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace testsupport
{

// The whole text of a window of any thread.
inline std::wstring WindowText(HWND hWnd)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hWnd, &text[0], static_cast<int>(text.size()))));
    return text;
}

// Sent messages are handled on the dialog's thread, in its modal loop, one at a time, and the
// sender waits for each: members of the dialog may be read and set between two sends.
template <class Dialog> class RunningDialog : public Dialog
{
public:
    static constexpr DWORD kLimit = 60000;

    template <class... Args>
    explicit RunningDialog(Args&&... args) : Dialog(std::forward<Args>(args)...)
    {
    }

    // Ends a dialog that still runs (as its close box does) and waits for DoModal's return.
    ~RunningDialog() override
    {
        if (m_hThread == nullptr)
            return;
        if (IsWindow(m_hWndRunning))
            PostMessageW(m_hWndRunning, WM_CLOSE, 0, 0);
        if (!PumpingWait(m_hThread, kLimit))
        {
            // The dialog object cannot end while its thread still runs it.
            fprintf(stderr, "RunningDialog: the dialog did not end\n");
            std::abort();
        }
        CloseHandle(m_hThread);
        CloseHandle(m_hInitialised);
    }

    RunningDialog(const RunningDialog&) = delete;
    RunningDialog& operator=(const RunningDialog&) = delete;

    // Runs DoModal on a new thread; true once OnInitDialog has run.
    bool Start()
    {
        m_hInitialised = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_hThread = CreateThread(nullptr, 0, &ThreadMain, this, 0, nullptr);
        return m_hThread != nullptr && PumpingWait(m_hInitialised, kLimit);
    }

    HWND Window() const { return m_hWndRunning; }
    HWND Control(int nID) const { return GetDlgItem(m_hWndRunning, nID); }

    // True once DoModal has returned.
    bool WaitForEnd() { return PumpingWait(m_hThread, kLimit); }
    INT_PTR Result() const { return m_nResult; }
    // Whether the window was already destroyed, and the object detached from it, when
    // DoModal returned.
    bool WindowGoneAtReturn() const { return m_bWindowGoneAtReturn; }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = Dialog::OnInitDialog();
        m_hWndRunning = this->GetSafeHwnd();
        SetEvent(m_hInitialised);
        return bResult;
    }

private:
    static DWORD WINAPI ThreadMain(void* pParameter)
    {
        RunningDialog* pSelf = static_cast<RunningDialog*>(pParameter);
        pSelf->m_nResult = pSelf->DoModal();
        pSelf->m_bWindowGoneAtReturn =
            !IsWindow(pSelf->m_hWndRunning) && pSelf->GetSafeHwnd() == nullptr;
        return 0;
    }

    HANDLE m_hThread = nullptr;
    HANDLE m_hInitialised = nullptr;
    HWND m_hWndRunning = nullptr;
    INT_PTR m_nResult = 0;
    bool m_bWindowGoneAtReturn = false;
};

} // namespace testsupport
