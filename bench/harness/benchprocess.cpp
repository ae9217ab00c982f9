// Implementation of Process.
#include "benchprocess.h"

#include "scopedhandle.h"

#include <psapi.h>

#include <utility>

namespace bench
{
namespace
{

// Starts a program, finds its window by process id and title, and ends it again, all through one
// owned process handle. Start fills in the handle and id; the waits and the memory reading depend
// on them and fail at once on a null handle. Kill ends the process and closes the handle, and both
// the destructor and move assignment go through it. StartDialog chains ProgramPath, Start and
// WaitForWindow.
struct WindowQuery
{
    DWORD processId;
    const wchar_t* title;
    HWND found;
};

// TRUE moves on to the next window and FALSE stops the enumeration, so the first match wins and
// `found` stays null when there is none.
BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter)
{
    auto* query = reinterpret_cast<WindowQuery*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != query->processId || !IsWindowVisible(window))
        return TRUE;
    wchar_t title[256];
    GetWindowTextW(window, title, 256);
    if (wcscmp(title, query->title) != 0)
        return TRUE;
    query->found = window;
    return FALSE;
}

} // namespace

Process::~Process()
{
    Kill();
}

// The source keeps a null handle, so its destructor ends and closes nothing.
Process::Process(Process&& other) noexcept
    : m_process(std::exchange(other.m_process, nullptr)),
      m_processId(std::exchange(other.m_processId, 0))
{
}

Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other)
    {
        // The process held so far is ended first; overwriting its handle would leak it and leave
        // the program running.
        Kill();
        m_process = std::exchange(other.m_process, nullptr);
        m_processId = std::exchange(other.m_processId, 0);
    }
    return *this;
}

Process Process::Start(const std::wstring& program, const std::wstring& arguments, Console console)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    DWORD flags = 0;
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    ScopedHandle nullDevice(console == Console::Null
                                ? CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                              OPEN_EXISTING, 0, nullptr)
                                : nullptr);
    if (console == Console::Null)
    {
        if (!nullDevice.IsValid())
            return Process();
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = nullDevice.Get();
        // Without a console of its own the child starts no console host.
        flags = DETACHED_PROCESS;
    }

    PROCESS_INFORMATION info{};
    Process process;
    // Handles are inherited only for the null device, which the child needs as its standard
    // handles. CreateProcessW may write to the command line, hence the mutable buffer. On failure
    // the returned Process stays empty.
    if (CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, console == Console::Null,
                       flags, nullptr, nullptr, &startup, &info))
    {
        CloseHandle(info.hThread);
        process.m_process = info.hProcess;
        process.m_processId = info.dwProcessId;
    }
    return process;
}

bool Process::WaitForExit(DWORD milliseconds, DWORD& exitStatus)
{
    if (m_process == nullptr || WaitForSingleObject(m_process, milliseconds) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(m_process, &exitStatus) != FALSE;
}

HWND Process::WaitForWindow(const wchar_t* title, DWORD milliseconds) const
{
    if (m_process == nullptr)
        return nullptr;
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    // A dialog is shown before its modal loop first finds the queue empty, so after this
    // the window is normally there at the first look.
    WaitForInputIdle(m_process, milliseconds);
    for (;;)
    {
        WindowQuery query{m_processId, title, nullptr};
        EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&query));
        // The 1 ms wait paces the polling and also notices when the process ends, so an early exit
        // does not use up the whole time. The search comes before the deadline check, so even 0
        // milliseconds gives one look.
        if (query.found != nullptr || GetTickCount64() >= deadline ||
            WaitForSingleObject(m_process, 1) == WAIT_OBJECT_0)
            return query.found;
    }
}

bool Process::CloseWindowAndWait(HWND window, DWORD milliseconds)
{
    DWORD exitStatus = 0;
    return PostMessageW(window, WM_CLOSE, 0, 0) && WaitForExit(milliseconds, exitStatus);
}

SIZE_T Process::PeakWorkingSet() const
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (m_process == nullptr || !GetProcessMemoryInfo(m_process, &counters, sizeof(counters)))
        return 0;
    return counters.PeakWorkingSetSize;
}

void Process::Kill()
{
    if (m_process == nullptr)
        return;
    // A timeout on a zero wait means the process still runs; one that has ended only needs its
    // handle closed.
    if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
    {
        TerminateProcess(m_process, 1);
        // TerminateProcess returns before the process is gone, so give it up to five seconds.
        WaitForSingleObject(m_process, 5000);
    }
    CloseHandle(m_process);
    m_process = nullptr;
    m_processId = 0;
}

StartedDialog StartDialog(const wchar_t* fileName, const wchar_t* title, DWORD milliseconds,
                          const std::wstring& arguments)
{
    StartedDialog dialog;
    dialog.process = Process::Start(ProgramPath(fileName), arguments, Process::Console::Inherit);
    dialog.window = dialog.process.WaitForWindow(title, milliseconds);
    return dialog;
}

std::wstring ProgramPath(const std::wstring& fileName)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return fileName;
    std::wstring folder(path, length);
    // Without a separator, npos + 1 wraps to 0 and the folder is empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + fileName;
}

} // namespace bench
