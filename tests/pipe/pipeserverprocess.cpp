// Implementation of PipeServerProcess.
#include "pipeserverprocess.h"

#include "win32/uniquehandle.h"

namespace
{

const DWORD kStartLimitMs = 30000;

} // namespace

bool PipeServerProcess::Start(const std::wstring& pipeName, const testsupport::RoleArgs& options,
                              const std::wstring& program)
{
    const std::wstring readyName = testsupport::UniqueName(L"pipe_server_ready");
    win32::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, readyName.c_str()));
    if (!ready.IsValid())
        return false;
    testsupport::RoleArgs args{L"--name", pipeName, L"--ready-event", readyName};
    args.insert(args.end(), options.begin(), options.end());
    m_process = testsupport::CapturedProcess::Start(program, args);
    if (!m_process.IsStarted())
        return false;
    HANDLE waits[] = {ready.Get(), m_process.Handle()};
    if (WaitForMultipleObjects(2, waits, FALSE, kStartLimitMs) == WAIT_OBJECT_0)
        return true;
    m_process.Wait(0); // collects what it wrote about the failure
    return false;
}

std::wstring UniquePipeName()
{
    return L"\\\\.\\pipe\\" + testsupport::UniqueName(L"pipe_test");
}
