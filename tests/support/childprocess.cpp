// Implementation of the child-process helpers of the test suites.
#include "childprocess.h"

#include <shellapi.h>

#include <map>
#include <utility>

namespace testsupport
{
namespace
{

std::map<std::wstring, RoleFunction>& Roles()
{
    static std::map<std::wstring, RoleFunction> roles;
    return roles;
}

const wchar_t kChildSwitch[] = L"--child";

// Quotes an argument the way CommandLineToArgvW reads it back.
std::wstring QuoteArgument(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t ch : arg)
    {
        if (ch == L'\\')
        {
            ++backslashes;
            continue;
        }
        if (ch == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += ch;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

} // namespace

ChildRole::ChildRole(const wchar_t* name, RoleFunction function)
{
    Roles()[name] = function;
}

bool RunChildRoleIfAsked(int& exitCode)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr)
        return false;
    bool isChild = argc >= 3 && std::wstring(argv[1]) == kChildSwitch;
    if (isChild)
    {
        RoleArgs args(argv + 3, argv + argc);
        auto role = Roles().find(argv[2]);
        exitCode = role == Roles().end() ? 99 : role->second(args);
    }
    LocalFree(argv);
    return isChild;
}

ChildProcess::~ChildProcess()
{
    Kill();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_process(std::exchange(other.m_process, nullptr)),
      m_processId(std::exchange(other.m_processId, 0))
{
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other)
    {
        Kill();
        m_process = std::exchange(other.m_process, nullptr);
        m_processId = std::exchange(other.m_processId, 0);
    }
    return *this;
}

ChildProcess ChildProcess::StartRole(const std::wstring& role, const RoleArgs& args)
{
    return StartRoleOf(ModulePath(), role, args);
}

ChildProcess ChildProcess::StartRoleOf(const std::wstring& program, const std::wstring& role,
                                       const RoleArgs& args)
{
    RoleArgs all{kChildSwitch, role};
    all.insert(all.end(), args.begin(), args.end());
    return StartProgram(program, all);
}

ChildProcess ChildProcess::StartProgram(const std::wstring& program, const RoleArgs& args)
{
    return Start(program, args, nullptr);
}

ChildProcess ChildProcess::StartProgram(const std::wstring& program, const RoleArgs& args,
                                        const StdHandles& handles)
{
    return Start(program, args, &handles);
}

ChildProcess ChildProcess::Start(const std::wstring& program, const RoleArgs& args,
                                 const StdHandles* handles)
{
    std::wstring commandLine = QuoteArgument(program);
    for (const std::wstring& arg : args)
        commandLine += L" " + QuoteArgument(arg);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    DWORD flags = 0;
    if (handles != nullptr)
    {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = handles->input;
        startup.hStdOutput = handles->output;
        startup.hStdError = handles->error;
        flags = DETACHED_PROCESS;
    }
    PROCESS_INFORMATION info{};
    ChildProcess child;
    if (CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, handles != nullptr,
                       flags, nullptr, nullptr, &startup, &info))
    {
        CloseHandle(info.hThread);
        child.m_process = info.hProcess;
        child.m_processId = info.dwProcessId;
    }
    return child;
}

DWORD ChildProcess::Wait(DWORD milliseconds)
{
    if (m_process == nullptr || !PumpingWait(m_process, milliseconds))
        return kChildTimedOut;
    DWORD status = kChildTimedOut;
    GetExitCodeProcess(m_process, &status);
    return status;
}

void ChildProcess::Kill()
{
    if (m_process == nullptr)
        return;
    if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
    {
        TerminateProcess(m_process, kChildTimedOut);
        WaitForSingleObject(m_process, 5000);
    }
    CloseHandle(m_process);
    m_process = nullptr;
    m_processId = 0;
}

std::wstring ModulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length < path.size())
        {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring BinPath(const std::wstring& fileName)
{
    std::wstring path = ModulePath();
    return path.substr(0, path.find_last_of(L"\\/") + 1) + fileName;
}

std::wstring UniqueName(const std::wstring& base)
{
    static LONG counter = 0;
    return base + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
           std::to_wstring(InterlockedIncrement(&counter));
}

std::string UniqueNarrowName(const std::string& base)
{
    std::wstring wide = UniqueName(std::wstring(base.begin(), base.end()));
    return std::string(wide.begin(), wide.end());
}

bool PumpingWait(HANDLE handle, DWORD milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;)
    {
        ULONGLONG now = GetTickCount64();
        DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0)
            return true;
        if (result != WAIT_OBJECT_0 + 1)
            return false;
        MSG msg;
        // Sent messages are dispatched by the peek itself; nothing posted is removed.
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

} // namespace testsupport
