// Implementation of WaitUntil.
#include "waituntil.h"

namespace testsupport
{

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    // How long one check waits for a sent message before it looks again.
    const DWORD kRecheck = 5;
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;)
    {
        if (condition())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        const DWORD left = static_cast<DWORD>(deadline - now);
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, left < kRecheck ? left : kRecheck,
                                      QS_SENDMESSAGE) == WAIT_OBJECT_0)
        {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
}

} // namespace testsupport
