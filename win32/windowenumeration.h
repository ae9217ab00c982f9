// ForEachWindow, ForEachThreadWindow, ForEachChildWindow: the system's window enumerations
// with a callable. The system calls back a CALLBACK (stdcall) function, which a lambda
// converts to on x86_64 but not on 32-bit x86; the one trampoline here serves every caller.
#pragma once

#include <windows.h>

#include <functional>

namespace win32
{

// Called once per window; returns false to end the enumeration there.
using WindowVisitor = std::function<bool(HWND)>;

inline BOOL CALLBACK VisitWindow(HWND window, LPARAM visitor)
{
    return (*reinterpret_cast<const WindowVisitor*>(visitor))(window) ? TRUE : FALSE;
}

// An enumeration that the visitor ends returns FALSE as a failure does: the calls' results say
// nothing, what the visitor saw is the answer.

// The top-level windows of the desktop, in z-order.
inline void ForEachWindow(const WindowVisitor& visit)
{
    EnumWindows(&VisitWindow, reinterpret_cast<LPARAM>(&visit));
}

// The top-level windows of one thread.
inline void ForEachThreadWindow(DWORD threadId, const WindowVisitor& visit)
{
    EnumThreadWindows(threadId, &VisitWindow, reinterpret_cast<LPARAM>(&visit));
}

// The child windows of `parent`, and theirs.
inline void ForEachChildWindow(HWND parent, const WindowVisitor& visit)
{
    EnumChildWindows(parent, &VisitWindow, reinterpret_cast<LPARAM>(&visit));
}

} // namespace win32
