// Implementation of TestPipeClient.
#include "testpipeclient.h"

// Drives one client connection with blocking calls: open, switch to message mode, write, read.
// Exchange chains them and stops at the first failure, leaving the pipe open either way.
bool TestPipeClient::Open(const std::wstring& pipeName)
{
    // Closed first: with a single instance, this client's own connection would keep it busy.
    Close();
    m_pipe.Reset(CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING, 0, nullptr));
    return m_pipe.IsValid();
}

bool TestPipeClient::SetMessageMode()
{
    // A client handle starts in byte mode, where ReadFile would not report the end of a message.
    DWORD mode = PIPE_READMODE_MESSAGE;
    return SetNamedPipeHandleState(m_pipe.Get(), &mode, nullptr, nullptr) != FALSE;
}

bool TestPipeClient::Write(const std::string& bytes)
{
    DWORD written = 0;
    return WriteFile(m_pipe.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

bool TestPipeClient::ReadMessage(std::string& message)
{
    message.clear();
    char chunk[4096];
    for (;;)
    {
        DWORD read = 0;
        const BOOL whole = ReadFile(m_pipe.Get(), chunk, sizeof(chunk), &read, nullptr);
        if (!whole && GetLastError() != ERROR_MORE_DATA)
            return false;
        // A 5000-byte message arrives as 4096 bytes with ERROR_MORE_DATA, then 904 bytes with
        // success.
        message.append(chunk, read);
        if (whole)
            return true;
    }
}

bool TestPipeClient::Exchange(const std::wstring& pipeName, const std::string& request,
                              std::string& reply)
{
    return Open(pipeName) && SetMessageMode() && Write(request) && ReadMessage(reply);
}
