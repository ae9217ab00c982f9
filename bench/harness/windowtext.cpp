// Implementation of WaitForControlText.
#include "windowtext.h"

#include "win32/windowprober.h"

namespace bench
{

bool WaitForControlText(HWND control, const std::wstring& text, DWORD milliseconds)
{
    // A look that gets no answer within a second counts as a text that differs.
    const DWORD kLookLimitMs = 1000;
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (win32::WindowText(control, kLookLimitMs) != text)
    {
        if (GetTickCount64() >= deadline)
            return false;
        // Everything runs on one CPU: between two looks the rest of this thread's time slice
        // goes to whatever is ready, such as the programs being timed and Wine's server.
        SwitchToThread();
    }
    return true;
}

} // namespace bench
