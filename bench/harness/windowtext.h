// Reading and awaiting the text of a control in another process.
#pragma once

#include <windows.h>

#include <string>

namespace bench
{

// The control's text through WM_GETTEXT (GetWindowText does not ask another process's
// window), at most 1023 characters; empty when the window does not answer within a second.
std::wstring ControlText(HWND control);

// Asks for the control's text again and again until it equals `text`; false when it does
// not within `milliseconds`. Each look is one round trip to the control's process; between
// two looks the thread yields the CPU to any other thread that is ready to run.
bool WaitForControlText(HWND control, const std::wstring& text, DWORD milliseconds);

} // namespace bench
