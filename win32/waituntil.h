// PumpingWait, WaitUntil: waits with a limit that keep answering messages sent to this
// thread's windows, so a peer that sends to the waiting thread cannot deadlock with it.
#pragma once

#include <windows.h>

#include <functional>

namespace win32
{

inline DWORD MillisecondsLeft(ULONGLONG deadline)
{
    const ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

// Handles the messages sent to this thread; nothing posted is removed.
inline void HandleSentMessages()
{
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Waits up to `milliseconds` for the first of `count` handles; the index of the one signalled,
// or -1 when none was.
inline int PumpingWaitAny(const HANDLE* handles, DWORD count, DWORD milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;)
    {
        const DWORD result = MsgWaitForMultipleObjects(count, handles, FALSE,
                                                       MillisecondsLeft(deadline), QS_SENDMESSAGE);
        if (result < WAIT_OBJECT_0 + count)
            return static_cast<int>(result - WAIT_OBJECT_0);
        if (result != WAIT_OBJECT_0 + count)
            return -1;
        HandleSentMessages();
    }
}

// Waits for a handle up to `milliseconds`; true when it was signalled.
inline bool PumpingWait(HANDLE handle, DWORD milliseconds)
{
    return PumpingWaitAny(&handle, 1, milliseconds) == 0;
}

// Checks `condition` until it holds or `milliseconds` have passed; true when it held. For a
// state that no handle signals (a window that appears, a text that a timer tick sets).
inline bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    // How long one check waits for a sent message before it looks again.
    const DWORD kRecheck = 5;
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;)
    {
        if (condition())
            return true;
        const DWORD left = MillisecondsLeft(deadline);
        if (left == 0)
            return false;
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, left < kRecheck ? left : kRecheck,
                                      QS_SENDMESSAGE) == WAIT_OBJECT_0)
            HandleSentMessages();
    }
}

} // namespace win32
