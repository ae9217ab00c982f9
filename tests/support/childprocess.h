// Classes in this file:
//   ChildProcess  - this test executable started again in a child role, owned by handle.
//   ChildRole     - registers a function that runs when the executable is started in a role.
// The child's exit status is its verdict; the parent waits for it with a time limit.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport
{

using RoleArgs = std::vector<std::wstring>;
using RoleFunction = int (*)(const RoleArgs& args);

// Registers a child role at static initialisation: `static ChildRole r(L"name", &fn);`.
class ChildRole
{
public:
    ChildRole(const wchar_t* name, RoleFunction function);
};

// Runs the role named on the command line, if any. Returns true and sets exitCode when
// the process was started as a child.
bool RunChildRoleIfAsked(int& exitCode);

// Standard handles for a child; each must be inheritable.
struct StdHandles
{
    HANDLE input;
    HANDLE output;
    HANDLE error;
};

// Exit status a parent reports when the child did not end within its limit.
constexpr DWORD kChildTimedOut = 0xFFFFFFF0;

// A child process: this executable (or another program) started with arguments.
// The destructor kills a child that is still running, so no test leaves one behind.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // This test executable in the given role.
    static ChildProcess StartRole(const std::wstring& role, const RoleArgs& args = {});
    // Another build of a test executable in the given role; `program` is a full path.
    static ChildProcess StartRoleOf(const std::wstring& program, const std::wstring& role,
                                    const RoleArgs& args);
    // Any program; `program` is a full path, arguments are quoted as needed.
    static ChildProcess StartProgram(const std::wstring& program, const RoleArgs& args = {});
    // Any program with the given standard handles and without a console, so that a console
    // program reads no key from one.
    static ChildProcess StartProgram(const std::wstring& program, const RoleArgs& args,
                                     const StdHandles& handles);

    bool IsStarted() const { return m_process != nullptr; }
    HANDLE Handle() const { return m_process; }
    DWORD Id() const { return m_processId; }

    // Waits up to `milliseconds` and returns the exit status, or kChildTimedOut.
    // Messages sent to this thread's windows are handled while it waits.
    DWORD Wait(DWORD milliseconds);
    void Kill();

private:
    static ChildProcess Start(const std::wstring& program, const RoleArgs& args,
                              const StdHandles* handles);

    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
};

// Full path of this executable.
std::wstring ModulePath();

// Full path of a file in the folder that holds this executable (all programs land there).
std::wstring BinPath(const std::wstring& fileName);

// A name no other run or test uses: base, process id and a counter.
std::wstring UniqueName(const std::wstring& base);
std::string UniqueNarrowName(const std::string& base);

// Waits for a handle with a limit, handling sent messages meanwhile. True when signalled.
bool PumpingWait(HANDLE handle, DWORD milliseconds);

} // namespace testsupport
