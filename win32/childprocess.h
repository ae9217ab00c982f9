// Classes in this file:
//   ChildProcess - a program that this process started, owned by handle and killed with it.
// Functions: QuoteArgument, CommandLine build the command line that the child reads back.
#pragma once

#include "win32/uniquehandle.h"
#include "win32/waituntil.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace win32
{

using Arguments = std::vector<std::wstring>;

// Quotes an argument the way CommandLineToArgvW and the C run time read it back: backslashes
// count only before a quote, so those are doubled there and at the closing quote.
inline std::wstring QuoteArgument(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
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
        quoted.append(ch == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += ch;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

// The program's path and each argument, quoted as needed. The path is the child's argv[0].
inline std::wstring CommandLine(const std::wstring& program, const Arguments& args)
{
    std::wstring commandLine = QuoteArgument(program);
    for (const std::wstring& arg : args)
        commandLine += L" " + QuoteArgument(arg);
    return commandLine;
}

// Standard handles for a child; each must be inheritable. They are the only handles it
// inherits.
struct StdHandles
{
    HANDLE input;
    HANDLE output;
    HANDLE error;
};

// The status a parent reports when the child did not end within its limit, and the one it
// gives a child that it kills.
constexpr DWORD kChildTimedOut = 0xFFFFFFF0;

// The destructor kills a child that still runs, so no caller leaves one behind.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess() { Kill(); }
    ChildProcess(ChildProcess&& other) noexcept
        : m_process(std::move(other.m_process)), m_processId(std::exchange(other.m_processId, 0)),
          m_startAttempts(std::exchange(other.m_startAttempts, 0))
    {
    }
    ChildProcess& operator=(ChildProcess&& other) noexcept
    {
        if (this != &other)
        {
            Kill();
            m_process = std::move(other.m_process);
            m_processId = std::exchange(other.m_processId, 0);
            m_startAttempts = std::exchange(other.m_startAttempts, 0);
        }
        return *this;
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Under Wine a new process now and then ends during the platform's part of its start,
    // before any of its own code has run: CreateProcess then fails with ERROR_INTERNAL_ERROR.
    // Such a start is made again, up to kStartAttempts in all; any other failure is final.
    static constexpr int kStartAttempts = 3;

    // `program` is a full path. The child inherits no handle. Not started when the system
    // refuses; GetLastError says why.
    static ChildProcess Start(const std::wstring& program, const Arguments& args = {})
    {
        return Start(program, args, nullptr);
    }
    // With the given standard handles, and without a console, so that a console program
    // reads no key from one.
    static ChildProcess Start(const std::wstring& program, const Arguments& args,
                              const StdHandles& handles)
    {
        return Start(program, args, &handles);
    }

    bool IsStarted() const { return m_process.IsValid(); }
    // How many starts were made, the last one the one that holds.
    int StartAttempts() const { return m_startAttempts; }
    HANDLE Handle() const { return m_process.Get(); }
    DWORD Id() const { return m_processId; }
    bool IsRunning() const
    {
        return IsStarted() && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT;
    }

    // Waits up to `milliseconds` and returns the exit status, or kChildTimedOut. Messages
    // sent to this thread's windows are handled while it waits.
    DWORD Wait(DWORD milliseconds)
    {
        DWORD status = kChildTimedOut;
        if (IsStarted() && PumpingWait(m_process.Get(), milliseconds))
            GetExitCodeProcess(m_process.Get(), &status);
        return status;
    }

    void Kill()
    {
        if (IsRunning())
        {
            TerminateProcess(m_process.Get(), kChildTimedOut);
            // Ending is asynchronous; what the child held is let go once it has ended.
            WaitForSingleObject(m_process.Get(), 5000);
        }
        m_process.Reset();
        m_processId = 0;
    }

private:
    // The attribute list that limits inheritance to the standard handles.
    class InheritedHandles
    {
    public:
        explicit InheritedHandles(const StdHandles& handles)
        {
            for (HANDLE handle : {handles.input, handles.output, handles.error})
                if (std::find(m_handles.begin(), m_handles.end(), handle) == m_handles.end())
                    m_handles.push_back(handle);
            SIZE_T size = 0;
            InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
            m_storage.reset(new char[size]);
            auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_storage.get());
            if (!InitializeProcThreadAttributeList(list, 1, 0, &size))
            {
                m_storage.reset();
                return;
            }
            if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                          m_handles.data(), m_handles.size() * sizeof(HANDLE),
                                          nullptr, nullptr))
                m_list = list;
        }
        ~InheritedHandles()
        {
            if (m_storage)
                DeleteProcThreadAttributeList(
                    reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_storage.get()));
        }
        InheritedHandles(const InheritedHandles&) = delete;
        InheritedHandles& operator=(const InheritedHandles&) = delete;

        // Null when the list could not be made.
        LPPROC_THREAD_ATTRIBUTE_LIST List() const { return m_list; }

    private:
        // The list points into this array, which lives as long as the list.
        std::vector<HANDLE> m_handles;
        std::unique_ptr<char[]> m_storage;
        LPPROC_THREAD_ATTRIBUTE_LIST m_list = nullptr;
    };

    static ChildProcess Start(const std::wstring& program, const Arguments& args,
                              const StdHandles* handles)
    {
        std::wstring commandLine = CommandLine(program, args);
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof(startup);
        DWORD flags = EXTENDED_STARTUPINFO_PRESENT;
        std::unique_ptr<InheritedHandles> inherited;
        if (handles != nullptr)
        {
            inherited.reset(new InheritedHandles(*handles));
            if (inherited->List() == nullptr)
                return ChildProcess();
            startup.lpAttributeList = inherited->List();
            startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
            startup.StartupInfo.hStdInput = handles->input;
            startup.StartupInfo.hStdOutput = handles->output;
            startup.StartupInfo.hStdError = handles->error;
            // Without a console of its own the child starts no console host.
            flags |= DETACHED_PROCESS;
        }
        PROCESS_INFORMATION info{};
        ChildProcess child;
        while (child.m_startAttempts < kStartAttempts)
        {
            ++child.m_startAttempts;
            if (CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr,
                               handles != nullptr, flags, nullptr, nullptr, &startup.StartupInfo,
                               &info))
            {
                UniqueHandle thread(info.hThread);
                child.m_process.Reset(info.hProcess);
                child.m_processId = info.dwProcessId;
                break;
            }
            if (GetLastError() != ERROR_INTERNAL_ERROR)
                break;
        }
        return child;
    }

    UniqueHandle m_process;
    DWORD m_processId = 0;
    int m_startAttempts = 0;
};

} // namespace win32
