// PipeInstance: one instance of the server's pipe, driven with overlapped operations.
#pragma once

#include "uniquehandle.h"

#include <string>

// Each operation waits until it completes or the stop event is set, whichever comes first;
// a stopped operation is cancelled before the call returns. Closing the instance does not
// disconnect it, so a client still reads a reply that was written before the close.
class PipeInstance
{
public:
    enum class Result
    {
        Done,
        Stopped,
        Failed, // the reason is in GetLastError
    };

    struct Settings
    {
        const wchar_t* name;
        bool byteMode;
        DWORD maxInstances;
        DWORD inBufferBytes;
        bool firstInstance; // fail if some other server already owns the name
    };

    PipeInstance() = default;
    ~PipeInstance();
    PipeInstance(const PipeInstance&) = delete;
    PipeInstance& operator=(const PipeInstance&) = delete;

    // Creates the instance and starts listening. False, with GetLastError, on failure.
    bool Listen(const Settings& settings);

    Result WaitForClient(HANDLE stop);
    // One message, or in a byte-mode pipe what one read delivers; at most kMaxMessageBytes.
    Result ReadMessage(HANDLE stop, std::string& message);
    Result WriteMessage(HANDLE stop, const std::string& message);
    // Waits until a request has begun to arrive, without reading it.
    Result WaitForRequestBytes(HANDLE stop);

private:
    Result Finish(BOOL started, HANDLE stop, DWORD& bytes);
    Result AwaitPending(HANDLE stop, DWORD& bytes);
    void CancelPending();

    UniqueFileHandle m_pipe;
    UniqueHandle m_event;
    OVERLAPPED m_overlapped{};
    bool m_pending = false;
};
