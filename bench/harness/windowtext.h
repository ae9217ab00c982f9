// WaitForControlText: awaits the text of a control in another process, as fast as it can look.
#pragma once

#include <windows.h>

#include <string>

namespace bench
{

// Asks for the control's text again and again until it equals `text`; false when it does
// not within `milliseconds`. Each look is one round trip to the control's process; between
// two looks the thread yields the CPU to any other thread that is ready to run.
bool WaitForControlText(HWND control, const std::wstring& text, DWORD milliseconds);

} // namespace bench
