// Classes in this file:
//   RunningDialog - a dialog of the class library run modally on a thread of its own, so that
//                   a test drives the real dialog with window messages from its own thread.
// For suites that link the class library.
#pragma once

#include "win32/uniquehandle.h"
#include "win32/waituntil.h"
#include "windowtext.h"
#include "waitlimit.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace testsupport
{

// Sent messages are handled on the dialog's thread, in its modal loop, one at a time, and the
// sender waits for each: members of the dialog may be read and set between two sends.
template <class Dialog> class RunningDialog : public Dialog
{
public:
    static constexpr DWORD kLimit = testsupport::kWaitLimitMs;

    template <class... Args>
    explicit RunningDialog(Args&&... args) : Dialog(std::forward<Args>(args)...)
    {
    }

    // Ends a dialog that still runs (as its close box does) and waits for DoModal's return.
    ~RunningDialog() override
    {
        if (!m_thread.IsValid())
            return;
        if (IsWindow(m_hWndRunning))
            PostMessageW(m_hWndRunning, WM_CLOSE, 0, 0);
        if (!win32::PumpingWait(m_thread.Get(), kLimit))
        {
            // The dialog object cannot end while its thread still runs it.
            fprintf(stderr, "RunningDialog: the dialog did not end\n");
            std::abort();
        }
    }

    RunningDialog(const RunningDialog&) = delete;
    RunningDialog& operator=(const RunningDialog&) = delete;

    // Runs DoModal on a new thread; true once OnInitDialog has run, false when DoModal returned
    // first. `beforeRun`, when given, is called with the new thread's id before it runs.
    // An object whose DoModal returned may be started again.
    bool Start(const std::function<void(DWORD)>& beforeRun = nullptr)
    {
        m_hWndRunning = nullptr;
        m_initialised.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        DWORD threadId = 0;
        m_thread.Reset(CreateThread(nullptr, 0, &ThreadMain, this, CREATE_SUSPENDED, &threadId));
        if (!m_thread.IsValid())
            return false;
        if (beforeRun)
            beforeRun(threadId);
        ResumeThread(m_thread.Get());
        const HANDLE ends[] = {m_initialised.Get(), m_thread.Get()};
        return win32::PumpingWaitAny(ends, 2, kLimit) == 0;
    }

    HWND Window() const { return m_hWndRunning; }
    HWND Control(int nID) const { return GetDlgItem(m_hWndRunning, nID); }

    // True once DoModal has returned.
    bool WaitForEnd() { return win32::PumpingWait(m_thread.Get(), kLimit); }
    INT_PTR Result() const { return m_nResult; }
    // Whether the window was already destroyed, and the object detached from it, when
    // DoModal returned.
    bool WindowGoneAtReturn() const { return m_bWindowGoneAtReturn; }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = Dialog::OnInitDialog();
        m_hWndRunning = this->GetSafeHwnd();
        SetEvent(m_initialised.Get());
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

    win32::UniqueHandle m_thread;
    win32::UniqueHandle m_initialised;
    HWND m_hWndRunning = nullptr;
    INT_PTR m_nResult = 0;
    bool m_bWindowGoneAtReturn = false;
};

} // namespace testsupport
