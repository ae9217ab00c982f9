// ForEachWindow, ForEachThreadWindow, ForEachChildWindow: the system's window enumerations
// with a callable. The system calls back a CALLBACK (stdcall) function, which a lambda
// converts to on x86_64 but not on 32-bit x86; one trampoline here serves every suite.
#pragma once

#include <windows.h>

#include <functional>

namespace testsupport
{

// Called once per window; returns false to end the enumeration there.
using WindowVisitor = std::function<bool(HWND)>;

// The top-level windows of the desktop, in z-order.
void ForEachWindow(const WindowVisitor& visit);
// The top-level windows of one thread.
void ForEachThreadWindow(DWORD threadId, const WindowVisitor& visit);
// The child windows of `parent`, and theirs.
void ForEachChildWindow(HWND parent, const WindowVisitor& visit);

} // namespace testsupport
