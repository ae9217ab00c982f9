// Implementation of the control text helpers.
#include "windowtext.h"

namespace bench
{

std::wstring ControlText(HWND control)
{
    wchar_t text[1024];
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 1000, &length))
        return std::wstring();
    return std::wstring(text, length < 1024 ? length : 1023);
}

bool WaitForControlText(HWND control, const std::wstring& text, DWORD milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (ControlText(control) != text)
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
