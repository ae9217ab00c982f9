// WaitForControlText: awaits the text of a control in another process, looking at fixed short
// intervals. LookIntervalMs: the length of the pause between two looks.
#pragma once

#include <windows.h>

#include <string>

namespace bench
{

// The pause between two looks, in ms: 1 unless the environment variable BENCH_LOOK_MS gives
// another (from 1 to 1000), so that a run with longer pauses can show that the waiting side
// does not change the ratios. Under Wine a pause of 1 ms lasts about 1.06 ms.
DWORD LookIntervalMs();

// Asks for the control's text until it equals `text`; false when it does not within
// `milliseconds`. Each look is one round trip to the control's process; between two looks the
// thread sleeps for LookIntervalMs(), so the waiting side takes the one CPU that the programs
// being timed share only for its looks, and both sides of a comparison pay the same pauses.
// Wine does not report a change of a control's text to an event hook of another process
// (SetWinEventHook sees no EVENT_OBJECT_NAMECHANGE or VALUECHANGE there), so there is nothing
// to wait on instead.
bool WaitForControlText(HWND control, const std::wstring& text, DWORD milliseconds);

} // namespace bench
