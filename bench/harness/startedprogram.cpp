// Implementation of the program starts of the benchmarks.
#include "startedprogram.h"

#include "win32/executablefolder.h"
#include "win32/uniquehandle.h"
#include "win32/windowprober.h"

#include <psapi.h>

namespace bench
{

// Starts the programs to be timed, waits for their windows, and closes and measures them, on top
// of win32::ChildProcess. StartDialog starts a program from the benchmark's own folder and passes
// the process to WaitForDialog; the caller gets both back and must check the window for null.
// CloseWindowAndWait and PeakWorkingSet then work on that process.
StartedDialog StartDialog(const wchar_t* fileName, const wchar_t* title, DWORD milliseconds,
                          const win32::Arguments& args)
{
    StartedDialog dialog;
    dialog.process = win32::ChildProcess::Start(win32::BesideExecutable(fileName), args);
    dialog.window = WaitForDialog(dialog.process, title, milliseconds);
    return dialog;
}

HWND WaitForDialog(const win32::ChildProcess& process, const wchar_t* title, DWORD milliseconds)
{
    // A failed start ends here, before its handle is used.
    if (!process.IsStarted())
        return nullptr;
    // A dialog is shown before its modal loop first finds the queue empty, so after this the
    // window is normally there at the first look.
    WaitForInputIdle(process.Handle(), milliseconds);
    win32::WindowQuery query;
    query.processId = process.Id();
    query.title = title;
    return win32::WaitForWindow(query, milliseconds, process.Handle());
}

win32::ChildProcess StartWithoutConsole(const std::wstring& program, const win32::Arguments& args)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    // The handle must be inheritable for a child to use it as a standard handle; this copy closes
    // on return.
    const win32::UniqueFileHandle nullDevice(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                                         FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                         &inheritable, OPEN_EXISTING, 0, nullptr));
    if (!nullDevice.IsValid())
        return win32::ChildProcess();
    return win32::ChildProcess::Start(program, args,
                                      {nullDevice.Get(), nullDevice.Get(), nullDevice.Get()});
}

bool CloseWindowAndWait(win32::ChildProcess& process, HWND window, DWORD milliseconds)
{
    // The message is posted, not sent, so a busy window cannot block the caller beyond the time
    // limit.
    return PostMessageW(window, WM_CLOSE, 0, 0) &&
           process.Wait(milliseconds) != win32::kChildTimedOut;
}

SIZE_T PeakWorkingSet(const win32::ChildProcess& process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!process.IsStarted() ||
        !GetProcessMemoryInfo(process.Handle(), &counters, sizeof(counters)))
        return 0;
    return counters.PeakWorkingSetSize;
}

} // namespace bench
