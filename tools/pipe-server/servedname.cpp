// Looking for another server of the pipe server tool's pipe name.
#include "servedname.h"

#include "win32/waituntil.h"

#include <windows.h>

namespace
{

const DWORD kEndingGraceMs = 2000;
// Nothing signals that a name has been let go, so it is looked at again at this pace.
const DWORD kRecheckMs = 20;

// WaitNamedPipe connects to nothing, so the other server sees no client. It succeeds when an
// instance is free, and times out when every instance is busy; with no instance of the name
// it fails at once with ERROR_FILE_NOT_FOUND (measured under Wine: also while clients still
// hold the ends of a server that has closed its own).
bool HasInstance(const std::wstring& name)
{
    return WaitNamedPipeW(name.c_str(), 1) || GetLastError() == ERROR_SEM_TIMEOUT;
}

} // namespace

bool IsPipeNameServed(const std::wstring& name)
{
    const ULONGLONG deadline = GetTickCount64() + kEndingGraceMs;
    while (HasInstance(name))
    {
        if (win32::MillisecondsLeft(deadline) == 0)
            return true;
        Sleep(kRecheckMs);
    }
    return false;
}
