// ForEachWindow, ForEachThreadWindow, ForEachChildWindow: the system's window enumerations
// with a callable. The system calls back a CALLBACK (stdcall) function, which a lambda
// converts to on x86_64 but not on 32-bit x86; the one trampoline here serves every caller.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>

namespace win32
{

// Called once per window; returns false to end the enumeration there.
using WindowVisitor = std::function<bool(HWND)>;

// One enumeration's visitor, and what it threw.
struct WindowVisit
{
    const WindowVisitor& visit;
    std::exception_ptr failure;
};

// No exception may cross the system's frames (on 32-bit x86 one that tries ends the program):
// what the visitor throws ends the enumeration and is kept, to be thrown again once the
// system's call has returned.
inline BOOL CALLBACK VisitWindow(HWND window, LPARAM visit) noexcept
{
    WindowVisit& state = *reinterpret_cast<WindowVisit*>(visit);
    try
    {
        return state.visit(window) ? TRUE : FALSE;
    }
    catch (...)
    {
        state.failure = std::current_exception();
        return FALSE;
    }
}

// Runs one enumeration call, `enumerate(callback, lParam)`, and passes on what the visitor
// threw. An enumeration that the visitor ends returns FALSE as a failure does: the call's
// result says nothing, what the visitor saw is the answer.
template <typename Call> void RunEnumeration(Call enumerate, const WindowVisitor& visitor)
{
    WindowVisit visit{visitor, nullptr};
    enumerate(&VisitWindow, reinterpret_cast<LPARAM>(&visit));
    if (visit.failure)
        std::rethrow_exception(visit.failure);
}

// The top-level windows of the desktop, in z-order.
inline void ForEachWindow(const WindowVisitor& visit)
{
    RunEnumeration([](WNDENUMPROC callback, LPARAM lParam) { EnumWindows(callback, lParam); },
                   visit);
}

// The top-level windows of one thread.
inline void ForEachThreadWindow(DWORD threadId, const WindowVisitor& visit)
{
    RunEnumeration([threadId](WNDENUMPROC callback, LPARAM lParam)
                   { EnumThreadWindows(threadId, callback, lParam); },
                   visit);
}

// The child windows of `parent`, and theirs.
inline void ForEachChildWindow(HWND parent, const WindowVisitor& visit)
{
    RunEnumeration([parent](WNDENUMPROC callback, LPARAM lParam)
                   { EnumChildWindows(parent, callback, lParam); },
                   visit);
}

} // namespace win32
