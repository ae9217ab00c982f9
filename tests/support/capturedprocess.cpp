// Implementation of CapturedProcess.
#include "capturedprocess.h"

namespace testsupport
{
namespace
{

const DWORD kPipeBytes = 1024 * 1024;

// A pipe whose write end the child inherits and whose read end stays with us.
bool CreateOutputPipe(win32::UniqueFileHandle& read, win32::UniqueFileHandle& write)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, kPipeBytes))
        return false;
    read.Reset(readEnd);
    write.Reset(writeEnd);
    return SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

} // namespace

CapturedProcess CapturedProcess::Start(const std::wstring& program, const RoleArgs& args)
{
    CapturedProcess captured;
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    const win32::UniqueFileHandle input(CreateFileW(L"NUL", GENERIC_READ,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    &inheritable, OPEN_EXISTING, 0, nullptr));
    win32::UniqueFileHandle outputWrite, errorWrite;
    if (input.IsValid() && CreateOutputPipe(captured.m_outputPipe, outputWrite) &&
        CreateOutputPipe(captured.m_errorPipe, errorWrite))
    {
        captured.m_child = win32::ChildProcess::Start(
            program, args, {input.Get(), outputWrite.Get(), errorWrite.Get()});
    }
    captured.m_startError = captured.IsStarted() ? 0 : GetLastError();
    // Only the child keeps the write ends from here on, so they close when it ends.
    return captured;
}

DWORD CapturedProcess::Wait(DWORD milliseconds)
{
    if (!m_ended)
    {
        m_status = m_child.Wait(milliseconds);
        m_child.Kill();
        Drain(m_outputPipe.Get(), m_output);
        Drain(m_errorPipe.Get(), m_errors);
        m_ended = true;
    }
    return m_status;
}

// Reads only what is there, so no writer that is still alive can hold us up.
void CapturedProcess::Drain(HANDLE pipe, std::string& text)
{
    DWORD available = 0;
    while (pipe != INVALID_HANDLE_VALUE &&
           PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0)
    {
        const size_t offset = text.size();
        text.resize(offset + available);
        DWORD read = 0;
        if (!ReadFile(pipe, &text[offset], available, &read, nullptr))
            read = 0;
        text.resize(offset + read);
        if (read == 0)
            return;
    }
}

} // namespace testsupport
