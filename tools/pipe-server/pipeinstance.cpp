// One instance of the pipe server tool's pipe.
#include "pipeinstance.h"

#include "serveroptions.h"

namespace
{

const DWORD kOutBufferBytes = 0;
const DWORD kReadChunkBytes = 64 * 1024;
// Nothing signals that a client has started to write, so its arrival is polled for.
const DWORD kRequestPollMs = 1;

} // namespace

PipeInstance::~PipeInstance()
{
    CancelPending();
}

bool PipeInstance::Create(const Settings& settings)
{
    m_event.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_event.IsValid())
        return false;
    m_overlapped.hEvent = m_event.Get();

    const DWORD openMode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED |
                           (settings.firstInstance ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    // Clients of this machine only: the tool serves local demos and tests.
    const DWORD pipeMode = (settings.byteMode ? PIPE_TYPE_BYTE | PIPE_READMODE_BYTE
                                              : PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE) |
                           PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS;
    m_pipe.Reset(CreateNamedPipeW(settings.name, openMode, pipeMode, settings.maxInstances,
                                  kOutBufferBytes, settings.inBufferBytes, 0, settings.security));
    return m_pipe.IsValid() && StartListening();
}

bool PipeInstance::Relisten()
{
    CancelPending();
    DisconnectNamedPipe(m_pipe.Get());
    return StartListening();
}

// Listening is what wakes the clients that wait for a free instance.
bool PipeInstance::StartListening()
{
    if (ConnectNamedPipe(m_pipe.Get(), &m_overlapped))
        return true;
    switch (GetLastError())
    {
    case ERROR_IO_PENDING:
        m_pending = true;
        return true;
    case ERROR_PIPE_CONNECTED: // a client came in before the call
    case ERROR_NO_DATA:        // ... and has already gone; its read will tell
        SetEvent(m_event.Get());
        return true;
    default:
        return false;
    }
}

PipeInstance::Result PipeInstance::WaitForClient(HANDLE stop)
{
    if (!m_pending)
        return Result::Done;
    DWORD bytes = 0;
    return AwaitPending(stop, bytes);
}

PipeInstance::Result PipeInstance::ReadMessage(HANDLE stop, std::string& message)
{
    message.clear();
    for (;;)
    {
        const size_t offset = message.size();
        if (offset >= kMaxMessageBytes)
        {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return Result::Failed;
        }
        message.resize(offset + kReadChunkBytes);
        DWORD bytes = 0;
        const Result result = Finish(
            ReadFile(m_pipe.Get(), &message[offset], kReadChunkBytes, nullptr, &m_overlapped), stop,
            bytes);
        const DWORD error = GetLastError();
        message.resize(offset + bytes);
        if (result != Result::Failed || error != ERROR_MORE_DATA)
        {
            SetLastError(error);
            return result;
        }
    }
}

PipeInstance::Result PipeInstance::WriteMessage(HANDLE stop, const std::string& message)
{
    DWORD bytes = 0;
    const Result result =
        Finish(WriteFile(m_pipe.Get(), message.data(), static_cast<DWORD>(message.size()), nullptr,
                         &m_overlapped),
               stop, bytes);
    // An empty message has no bytes to wait for, so its write completes before the client has
    // taken it, and a disconnect then would lose it: wait until the client has read it.
    if (result == Result::Done && message.empty() && !FlushFileBuffers(m_pipe.Get()))
        return Result::Failed;
    return result;
}

PipeInstance::Result PipeInstance::WaitForRequestBytes(HANDLE stop)
{
    for (;;)
    {
        DWORD available = 0;
        if (!PeekNamedPipe(m_pipe.Get(), nullptr, 0, nullptr, &available, nullptr))
            return Result::Failed;
        if (available > 0)
            return Result::Done;
        const DWORD waited = WaitForSingleObject(stop, kRequestPollMs);
        if (waited == WAIT_OBJECT_0)
            return Result::Stopped;
        if (waited != WAIT_TIMEOUT)
            return Result::WaitFailed;
    }
}

// `started` is what the call that began the operation returned. A read that ends before the
// message does reports ERROR_MORE_DATA, after a wait or at once: Failed, with that error.
PipeInstance::Result PipeInstance::Finish(BOOL started, HANDLE stop, DWORD& bytes)
{
    const DWORD error = GetLastError();
    if (!started && error != ERROR_IO_PENDING && error != ERROR_MORE_DATA)
        return Result::Failed;
    m_pending = true;
    return AwaitPending(stop, bytes);
}

PipeInstance::Result PipeInstance::AwaitPending(HANDLE stop, DWORD& bytes)
{
    HANDLE waits[] = {m_event.Get(), stop};
    const DWORD waited = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (waited != WAIT_OBJECT_0)
    {
        const DWORD error = GetLastError();
        CancelPending();
        if (waited == WAIT_OBJECT_0 + 1)
            return Result::Stopped;
        SetLastError(error);
        return Result::WaitFailed;
    }
    m_pending = false;
    return GetOverlappedResult(m_pipe.Get(), &m_overlapped, &bytes, FALSE) ? Result::Done
                                                                           : Result::Failed;
}

void PipeInstance::CancelPending()
{
    if (!m_pending)
        return;
    CancelIo(m_pipe.Get());
    DWORD bytes = 0;
    GetOverlappedResult(m_pipe.Get(), &m_overlapped, &bytes, TRUE);
    m_pending = false;
}
