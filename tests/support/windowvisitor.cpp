// Implementation of the window enumerations with a callable.
#include "windowvisitor.h"

namespace testsupport
{
namespace
{

BOOL CALLBACK Visit(HWND window, LPARAM lParam)
{
    return (*reinterpret_cast<const WindowVisitor*>(lParam))(window) ? TRUE : FALSE;
}

LPARAM AsParameter(const WindowVisitor& visit)
{
    return reinterpret_cast<LPARAM>(&visit);
}

} // namespace

// An enumeration that the visitor ends returns FALSE as a failure does: the calls' results say
// nothing, what the visitor saw is the answer.
void ForEachWindow(const WindowVisitor& visit)
{
    EnumWindows(&Visit, AsParameter(visit));
}

void ForEachThreadWindow(DWORD threadId, const WindowVisitor& visit)
{
    EnumThreadWindows(threadId, &Visit, AsParameter(visit));
}

void ForEachChildWindow(HWND parent, const WindowVisitor& visit)
{
    EnumChildWindows(parent, &Visit, AsParameter(visit));
}

} // namespace testsupport
