// Classes in this file:
//   TestPipeClient - the client end of a pipe, driven by a test one call at a time.
#pragma once

#include "win32/uniquehandle.h"

#include <windows.h>

#include <string>

// Each step reports failure as the platform does: false, with the reason in GetLastError.
class TestPipeClient
{
public:
    // One attempt: a busy pipe fails with ERROR_PIPE_BUSY.
    bool Open(const std::wstring& pipeName);
    bool SetMessageMode();
    bool Write(const std::string& bytes);
    // One whole message, however long.
    bool ReadMessage(std::string& message);
    // Open, message mode, one request and its reply.
    bool Exchange(const std::wstring& pipeName, const std::string& request, std::string& reply);
    void Close() { m_pipe.Reset(); }
    HANDLE Handle() const { return m_pipe.Get(); }

private:
    win32::UniqueFileHandle m_pipe;
};
