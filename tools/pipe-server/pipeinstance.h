// PipeInstance: one instance of the server's pipe, driven with overlapped operations.
#pragma once

#include "win32/uniquehandle.h"

#include <string>

// Each operation waits until it completes or the stop event is set, whichever comes first;
// a stopped operation is cancelled before the call returns. The pipe has no room for a reply:
// a write completes only once the client has read all of it, so disconnecting after it loses
// nothing. An instance is reused rather than replaced, since a client waiting for a free
// instance is woken by an instance that listens again, not by a new one (as measured under Wine).
class PipeInstance
{
public:
    enum class Result
    {
        Done,
        Stopped,
        Failed,     // the reason is in GetLastError
        WaitFailed, // waiting itself failed, so nothing more can be served; GetLastError says why
    };

    struct Settings
    {
        const wchar_t* name;
        bool byteMode;
        DWORD maxInstances;
        DWORD inBufferBytes;
        bool firstInstance; // the creation fails when the name has an instance already
        SECURITY_ATTRIBUTES* security;
    };

    PipeInstance() = default;
    ~PipeInstance();
    PipeInstance(const PipeInstance&) = delete;
    PipeInstance& operator=(const PipeInstance&) = delete;

    // Creates the instance and starts listening. False, with GetLastError, on failure.
    bool Create(const Settings& settings);
    // Ends the connection and listens for the next client.
    bool Relisten();

    Result WaitForClient(HANDLE stop);
    // One message, or in a byte-mode pipe what one read delivers; at most kMaxMessageBytes.
    Result ReadMessage(HANDLE stop, std::string& message);
    Result WriteMessage(HANDLE stop, const std::string& message);
    // Waits until a request has begun to arrive, without reading it.
    Result WaitForRequestBytes(HANDLE stop);

private:
    bool StartListening();
    Result Finish(BOOL started, HANDLE stop, DWORD& bytes);
    Result AwaitPending(HANDLE stop, DWORD& bytes);
    void CancelPending();

    win32::UniqueFileHandle m_pipe;
    win32::UniqueHandle m_event;
    OVERLAPPED m_overlapped{};
    bool m_pending = false;
};
