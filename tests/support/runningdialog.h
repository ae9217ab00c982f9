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

    // Runs DoModal on a new thread; true once OnInitDialog has run. False as soon as the thread
    // ends without it (DoModal returned first), or at the limit; WhyNotStarted() then says
    // which, and Start prints it, so that a start that fails in any suite says why.
    // `beforeRun`, when given, is called with the new thread's id before it runs. An object
    // whose DoModal returned may be started again.
    bool Start(const std::function<void(DWORD)>& beforeRun = nullptr)
    {
        m_hWndRunning = nullptr;
        m_initialised.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        DWORD threadId = 0;
        m_thread.Reset(CreateThread(nullptr, 0, &ThreadMain, this, CREATE_SUSPENDED, &threadId));
        if (!m_initialised.IsValid() || !m_thread.IsValid())
        {
            m_whyNotStarted = "the dialog's thread or its start event could not be made (error " +
                              std::to_string(GetLastError()) + ")";
        }
        else
        {
            if (beforeRun)
                beforeRun(threadId);
            ResumeThread(m_thread.Get());
            const HANDLE ends[] = {m_initialised.Get(), m_thread.Get()};
            if (win32::PumpingWaitAny(ends, 2, kLimit) == 0)
                return true;
            m_whyNotStarted = DescribeFailedStart();
        }
        fprintf(stderr, "RunningDialog: %s\n", m_whyNotStarted.c_str());
        return false;
    }

    const std::string& WhyNotStarted() const { return m_whyNotStarted; }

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
    static bool IsSignalled(const win32::UniqueHandle& handle)
    {
        return WaitForSingleObject(handle.Get(), 0) == WAIT_OBJECT_0;
    }

    // Read once the start has failed; the thread's fields only after the thread has ended.
    std::string DescribeFailedStart() const
    {
        if (!IsSignalled(m_thread))
            return "the dialog was not initialised within " + std::to_string(kLimit) +
                   " ms; its thread still runs";
        if (m_bReturned)
            return "DoModal returned " + std::to_string(m_nResult) + " (last error " +
                   std::to_string(m_dwModalError) + ") before the dialog was initialised";
        DWORD dwExitCode = 0;
        GetExitCodeThread(m_thread.Get(), &dwExitCode);
        return "the dialog's thread was ended (exit code " + std::to_string(dwExitCode) +
               ") before DoModal returned";
    }

    static DWORD WINAPI ThreadMain(void* pParameter)
    {
        RunningDialog* pSelf = static_cast<RunningDialog*>(pParameter);
        pSelf->m_nResult = pSelf->DoModal();
        pSelf->m_dwModalError = GetLastError();
        pSelf->m_bReturned = true;
        pSelf->m_bWindowGoneAtReturn =
            !IsWindow(pSelf->m_hWndRunning) && pSelf->GetSafeHwnd() == nullptr;
        return 0;
    }

    win32::UniqueHandle m_thread;
    win32::UniqueHandle m_initialised;
    HWND m_hWndRunning = nullptr;
    INT_PTR m_nResult = 0;
    DWORD m_dwModalError = 0;
    bool m_bReturned = false;
    bool m_bWindowGoneAtReturn = false;
    std::string m_whyNotStarted;
};

} // namespace testsupport
