// Classes in this file:
//   Process - a program that a benchmark starts, owned by handle.
#pragma once

#include <windows.h>

#include <string>

namespace bench
{

// A started program. The destructor kills it if it still runs, so no benchmark leaves one
// behind. Ids are those of its process and of its first thread.
class Process
{
public:
    // Where the program's standard input and output go.
    enum class Console
    {
        Inherit, // this process's console and standard handles, if any
        Null     // no console; input and output are the null device, so a key wait returns
                 // at once and output is dropped
    };

    Process() = default;
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // `program` is a full path; `arguments` is the rest of the command line, as written.
    static Process Start(const std::wstring& program, const std::wstring& arguments,
                         Console console);

    bool IsStarted() const { return m_process != nullptr; }
    HANDLE Handle() const { return m_process; }
    DWORD Id() const { return m_processId; }

    // Waits up to `milliseconds`; true, with the exit status, when it ended.
    bool WaitForExit(DWORD milliseconds, DWORD& exitStatus);
    // Its visible top-level window with this exact title, waiting up to `milliseconds`;
    // null when none showed.
    HWND WaitForWindow(const wchar_t* title, DWORD milliseconds) const;
    // Asks the window to close and waits up to `milliseconds` for the process to end.
    bool CloseWindowAndWait(HWND window, DWORD milliseconds);
    // The largest working set it has had, in bytes; 0 on failure.
    SIZE_T PeakWorkingSet() const;

    void Kill();

private:
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
};

// A dialog program started from the folder of this benchmark, with its window once shown.
// The dialog programs ignore `arguments`; a benchmark may mark the process with them.
struct StartedDialog
{
    Process process;
    HWND window = nullptr; // null when it did not show in time
};
StartedDialog StartDialog(const wchar_t* fileName, const wchar_t* title, DWORD milliseconds,
                          const std::wstring& arguments = L"");

// Full path of a file in the folder that holds this benchmark (every program lands there).
std::wstring ProgramPath(const std::wstring& fileName);

} // namespace bench
