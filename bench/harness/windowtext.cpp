// Implementation of WaitForControlText.
#include "windowtext.h"

#include "win32/windowprober.h"

#include <cwchar>

namespace bench
{
namespace
{

DWORD IntervalFromEnvironment()
{
    wchar_t value[16];
    const DWORD length = GetEnvironmentVariableW(L"BENCH_LOOK_MS", value, 16);
    if (length == 0 || length >= 16)
        return 1;
    wchar_t* end = nullptr;
    const unsigned long milliseconds = std::wcstoul(value, &end, 10);
    return *end == L'\0' && milliseconds >= 1 && milliseconds <= 1000
               ? static_cast<DWORD>(milliseconds)
               : 1;
}

} // namespace

DWORD LookIntervalMs()
{
    static const DWORD interval = IntervalFromEnvironment();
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
