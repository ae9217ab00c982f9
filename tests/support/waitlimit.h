// kWaitLimitMs: how long a test waits for what it expects (a dialog's start, a child's end, a
// text shown) before it calls the wait failed.
#pragma once

#include <windows.h>

namespace testsupport
{

// Generous: a busy emulated 32-bit machine takes up to 40 s to start a program. Only a failure
// waits this long.
constexpr DWORD kWaitLimitMs = 60000;

} // namespace testsupport
