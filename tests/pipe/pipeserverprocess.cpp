// Implementation of PipeServerProcess.
#include "pipeserverprocess.h"

#include "win32/readyevent.h"

namespace
{

const DWORD kStartLimitMs = 30000;

} // namespace

// The name goes in front of the test's options. StartAndAwaitReady reports through `ready` whether
// the server came to listen, and calls the lambda to start the program with the argument list it
// passes in.
bool PipeServerProcess::Start(const std::wstring& pipeName, const testsupport::RoleArgs& options,
                              const std::wstring& program)
{
    testsupport::RoleArgs args{L"--name", pipeName};
    args.insert(args.end(), options.begin(), options.end());
    bool ready = false;
    m_process = win32::StartAndAwaitReady(
        testsupport::UniqueName(L"pipe_server_ready"), args, kStartLimitMs,
        [&program](const testsupport::RoleArgs& all)
        { return testsupport::CapturedProcess::Start(program, all); },
        ready);
    // A limit of 0 doesn't hold the caller up; a process that never started is left alone.
    if (!ready && m_process.IsStarted())
        m_process.Wait(0); // collects what it wrote about the failure
    return ready;
}

std::wstring UniquePipeName()
{
    return L"\\\\.\\pipe\\" + testsupport::UniqueName(L"pipe_test");
}
