// WindowText: the whole text of a window of any thread or process, as the suites compare it.
#pragma once

#include "win32/windowprober.h"

#include <windows.h>

#include <string>

namespace testsupport
{

// Read with a time limit; "<no answer>" when the window did not answer within it, a text that
// no expectation holds.
inline std::wstring WindowText(HWND window)
{
    return win32::WindowText(window).value_or(L"<no answer>");
}

} // namespace testsupport
