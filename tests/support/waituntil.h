// WaitUntil: waits, with a time limit, for a state that no handle signals (a window that
// appears, a text that a timer tick sets).
#pragma once

#include <windows.h>

#include <functional>

namespace testsupport
{

// Checks `condition` until it holds or `milliseconds` have passed; true when it held.
// Messages sent to this thread's windows are handled meanwhile.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds);

} // namespace testsupport
