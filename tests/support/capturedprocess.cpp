// Implementation of CapturedProcess.
#include "capturedprocess.h"

namespace testsupport
{
namespace
{

const DWORD kPipeBytes = 1024 * 1024;

// A pipe whose write end the child inherits and whose read end stays with us.
bool CreateOutputPipe(OwnedHandle& read, OwnedHandle& write)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, kPipeBytes))
        return false;
    read.reset(readEnd);
    write.reset(writeEnd);
    return SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

} // namespace

CapturedProcess CapturedProcess::Start(const std::wstring& program, const RoleArgs& args)
{
    CapturedProcess captured;
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    OwnedHandle input =
        AdoptHandle(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inheritable, OPEN_EXISTING, 0, nullptr));
    OwnedHandle outputWrite, errorWrite;
    if (input && CreateOutputPipe(captured.m_outputPipe, outputWrite) &&
        CreateOutputPipe(captured.m_errorPipe, errorWrite))
    {
        captured.m_child = ChildProcess::StartProgram(
            program, args, StdHandles{input.get(), outputWrite.get(), errorWrite.get()});
    }
    // Only the child keeps the write ends from here on, so they close when it ends.
    return captured;
}

DWORD CapturedProcess::Wait(DWORD milliseconds)
{
    if (!m_ended)
    {
        m_status = m_child.Wait(milliseconds);
        m_child.Kill();
        Drain(m_outputPipe.get(), m_output);
        Drain(m_errorPipe.get(), m_errors);
        m_ended = true;
    }
    return m_status;
}

// Reads only what is there, so no writer that is still alive can hold us up.
void CapturedProcess::Drain(HANDLE pipe, std::string& text)
{
    DWORD available = 0;
    while (pipe != nullptr && PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) &&
           available > 0)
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
