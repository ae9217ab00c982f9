// Classes in this file:
//   StartedDialog - a dialog program that a benchmark started, with its window once shown.
// Functions to start the programs a benchmark times and to end them again.
#pragma once

#include "win32/childprocess.h"

#include <windows.h>

#include <string>

namespace bench
{

struct StartedDialog
{
    win32::ChildProcess process;
    HWND window = nullptr; // null when it did not show in time
};

// Starts a dialog program from the folder of this benchmark and waits up to `milliseconds`
// for its visible window titled `title`. The dialog programs ignore `args`; a benchmark may
// mark the process with them.
StartedDialog StartDialog(const wchar_t* fileName, const wchar_t* title, DWORD milliseconds,
                          const win32::Arguments& args = {});

// The process's visible top-level window titled `title`, waiting up to `milliseconds`; null
// when none showed or the process ended first.
HWND WaitForDialog(const win32::ChildProcess& process, const wchar_t* title, DWORD milliseconds);

// Starts a program without a console; its input and output are the null device, so a key
// wait returns at once and output is dropped.
win32::ChildProcess StartWithoutConsole(const std::wstring& program,
                                        const win32::Arguments& args = {});

// Asks the window to close and waits up to `milliseconds` for the process to end.
bool CloseWindowAndWait(win32::ChildProcess& process, HWND window, DWORD milliseconds);

// The largest working set the process has had, in bytes; 0 on failure.
SIZE_T PeakWorkingSet(const win32::ChildProcess& process);

} // namespace bench
