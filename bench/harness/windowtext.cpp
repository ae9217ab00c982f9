// Implementation of WaitForControlText.
#include "windowtext.h"

#include "environment.h"
#include "win32/windowprober.h"

namespace bench
{

DWORD LookIntervalMs()
{
    static const DWORD interval =
        static_cast<DWORD>(EnvironmentNumber(L"BENCH_LOOK_MS", 1, 1000, 1));
    return interval;
}

bool WaitForControlText(HWND control, const std::wstring& text, DWORD milliseconds)
{
    // A look that gets no answer within a second counts as a text that differs.
    const DWORD kLookLimitMs = 1000;
    const DWORD interval = LookIntervalMs();
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (win32::WindowText(control, kLookLimitMs) != text)
    {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(interval);
    }
    return true;
}

} // namespace bench
