// The serving loop of the pipe server tool.
#include "pipeserver.h"

#include "servedname.h"

#include <stdarg.h>
#include <stdio.h>

namespace
{

// Serves a pipe's clients one at a time from a queue of listening instances. Run builds the
// security descriptor, creates the first instance, signals readiness and then loops: it takes the
// front instance, waits for a client and hands both to Serve, which reads and records the request
// and leaves the answer to Reply. Both return an Outcome that tells the loop to go on, to stop, or
// to end with a failure. The descriptor has to be built before the first AddInstance, because
// every instance is created with its attributes.
const DWORD kInBufferBytes = 64 * 1024;

// Each line is flushed, so a reader of a pipe or a terminal sees it at once.
void Report(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    fflush(stdout);
}

// Messages are at most kMaxMessageBytes long.
unsigned long Size(const std::string& message)
{
    return static_cast<unsigned long>(message.size());
}

} // namespace

// The options, replies and record are kept by reference, so they must outlive the server. The stop
// handle is only stored and not closed here; the caller keeps it open while Run may wait on it.
PipeServer::PipeServer(const ServerOptions& options, const ReplySource& replies,
                       RequestRecord& record, HANDLE stop)
    : m_options(options), m_replies(replies), m_record(record), m_stop(stop)
{
}

int PipeServer::Run()
{
    // Attributes() stays null until Build succeeds, and a pipe made with null attributes would get
    // the default descriptor, so a failure ends the server here.
    if (!m_security.Build())
    {
        fprintf(stderr, "pipe-server: cannot make the pipe's security descriptor (error %lu)\n",
                GetLastError());
        return 1;
    }
    // Joining another owner's pipe would hand this server's clients to it, and its clients to
    // this one. The first instance's flag refuses a served name on Windows, but Wine ignores
    // it, so the name is looked for first.
    if (IsPipeNameServed(m_options.pipeName))
        return AlreadyServed();
    if (!AddInstance(true))
    {
        // Saved at once, because the value both picks the branch and is printed afterwards.
        const DWORD error = GetLastError();
        // What the flag gives on Windows; Wine says busy when the other's limit is reached.
        if (error == ERROR_ACCESS_DENIED || error == ERROR_PIPE_BUSY)
            return AlreadyServed();
        fprintf(stderr, "pipe-server: cannot create the pipe %ls (error %lu)\n",
                m_options.pipeName.c_str(), error);
        return 1;
    }
    // Signalled only after the first instance exists, so a process that waits for the event finds
    // a pipe to connect to.
    if (!SignalReady())
    {
        fprintf(stderr, "pipe-server: cannot set the event %ls (error %lu)\n",
                m_options.readyEvent.c_str(), GetLastError());
        return 1;
    }
    Report("pipe-server: listening on %ls\n", m_options.pipeName.c_str());

    // Clients are numbered from 1: with a count of 2, clients 1 and 2 are served and 3 ends the
    // loop. A count of 0 never ends it.
    for (DWORD client = 1; m_options.count == 0 || client <= m_options.count; ++client)
    {
        // The queue is never empty here: AddInstance(true) filled it, and each pass that leaves it
        // empty returns. Taking the instance out means the checks below see only the others.
        std::unique_ptr<PipeInstance> current = std::move(m_instances.front());
        m_instances.pop_front();
        Outcome outcome = Outcome::Next;
        switch (current->WaitForClient(m_stop))
        {
        case PipeInstance::Result::Stopped:
            outcome = Outcome::Stop;
            break;
        case PipeInstance::Result::Failed:
            Report("pipe-server: a connection failed (error %lu)\n", GetLastError());
            // Cancels the loop's increment, so a failed connection does not use up the count: with
            // a count of 1, client goes from 1 to 0 and back to 1, and the server still waits for
            // a client.
            --client;
            break;
        case PipeInstance::Result::WaitFailed:
            outcome = WaitFailure();
            break;
        // The first client finds the queue empty, so a spare is made; the served instance later
        // queues behind it, and the two take turns without more being added. A limit of 1 leaves
        // no room for a spare.
        case PipeInstance::Result::Done:
            // Failing here only means the next client waits for this instance.
            if (m_instances.empty() && m_options.maxInstances > 1)
                AddInstance();
            outcome = Serve(*current, client);
            break;
        }

        if (outcome == Outcome::Stop)
        {
            Report("pipe-server: stopped\n");
            return 0;
        }
        // The message has been printed where the failure was met, so only the exit status is left
        // to give.
        if (outcome == Outcome::Fail)
            return 1;
        // An instance that cannot listen again is not queued and is destroyed at the end of this
        // pass; the server carries on with those that remain.
        if (current->Relisten())
            m_instances.push_back(std::move(current));
        if (m_instances.empty())
        {
            fprintf(stderr, "pipe-server: cannot listen again (error %lu)\n", GetLastError());
            return 1;
        }
    }
    return 0;
}

int PipeServer::AlreadyServed()
{
    fprintf(stderr,
            "pipe-server: the pipe %ls is already served by another server; this one ends "
            "without joining it\n",
            m_options.pipeName.c_str());
    return kAlreadyServed;
}

// An instance joins the back of the queue only once Create has succeeded, so a failure leaves the
// queue as it was.
bool PipeServer::AddInstance(bool first)
{
    PipeInstance::Settings settings{};
    settings.name = m_options.pipeName.c_str();
    settings.byteMode = m_options.byteMode;
    settings.maxInstances = m_options.maxInstances;
    // With no room for a request, the client's write lasts until the request is read.
    settings.inBufferBytes = m_options.replyMode == ReplyMode::BreakRequest ? 0 : kInBufferBytes;
    settings.firstInstance = first;
    settings.security = m_security.Attributes();

    auto instance = std::make_unique<PipeInstance>();
    if (!instance->Create(settings))
        return false;
    m_instances.push_back(std::move(instance));
    return true;
}

// No name means no event was asked for, which counts as success. CreateEventW opens an event that
// exists already, so a waiting process can create it beforehand and hold it. The event is asked
// for as manual-reset, so that it stays set for later waiters too.
bool PipeServer::SignalReady()
{
    if (m_options.readyEvent.empty())
        return true;
    win32::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, m_options.readyEvent.c_str()));
    return ready.IsValid() && SetEvent(ready.Get());
}

// Takes one request from a connected client. Trouble with that client, such as a failed read,
// costs only its turn and gives Next; a failed wait or an unwritable record ends the server.
PipeServer::Outcome PipeServer::Serve(PipeInstance& instance, DWORD client)
{
    // Disconnecting while the client's write waits for room makes that write fail.
    const bool breakRequest = m_options.replyMode == ReplyMode::BreakRequest;
    std::string request;
    switch (breakRequest ? instance.WaitForRequestBytes(m_stop)
                         : instance.ReadMessage(m_stop, request))
    {
    case PipeInstance::Result::Stopped:
        return Outcome::Stop;
    case PipeInstance::Result::Failed:
        Report("client %lu: no request (error %lu)\n", client, GetLastError());
        return Outcome::Next;
    case PipeInstance::Result::WaitFailed:
        return WaitFailure();
    case PipeInstance::Result::Done:
        break;
    }
    // No request was read in this mode, so this returns before the record and the reply are
    // reached.
    if (breakRequest)
    {
        Report("client %lu: request broken off\n", client);
        return Outcome::Next;
    }
    // Recorded before the reply is sent, so a client that has its reply can already find its
    // request in the file.
    if (m_record.IsOpen() && !m_record.Append(request))
    {
        fprintf(stderr, "pipe-server: cannot write the record (error %lu)\n", GetLastError());
        return Outcome::Fail;
    }
    return Reply(instance, client, request);
}

PipeServer::Outcome PipeServer::Reply(PipeInstance& instance, DWORD client,
                                      const std::string& request)
{
    // Decided before For is called: its reply would be empty in this mode too, and writing that
    // would send a message of zero bytes, as the Empty mode does.
    if (m_options.replyMode == ReplyMode::CloseWithoutReply)
    {
        Report("client %lu: %lu bytes in, closed without a reply\n", client, Size(request));
        return Outcome::Next;
    }

    const std::string reply = m_replies.For(request);
    switch (instance.WriteMessage(m_stop, reply))
    {
    case PipeInstance::Result::Stopped:
        return Outcome::Stop;
    case PipeInstance::Result::Failed:
        Report("client %lu: %lu bytes in, reply failed (error %lu)\n", client, Size(request),
               GetLastError());
        return Outcome::Next;
    case PipeInstance::Result::WaitFailed:
        return WaitFailure();
    case PipeInstance::Result::Done:
        break;
    }
    Report("client %lu: %lu bytes in, %lu bytes out\n", client, Size(request), Size(reply));

    if (m_options.holdMs == 0)
        return Outcome::Next;
    // The hold is a wait on the stop event rather than a sleep, so a stop cuts it short. Timing
    // out is its normal end.
    const DWORD waited = WaitForSingleObject(m_stop, m_options.holdMs);
    if (waited == WAIT_OBJECT_0)
        return Outcome::Stop;
    return waited == WAIT_TIMEOUT ? Outcome::Next : WaitFailure();
}

// Reads GetLastError itself, so call it straight after the failed wait, before another call can
// change the value.
PipeServer::Outcome PipeServer::WaitFailure()
{
    fprintf(stderr, "pipe-server: a wait failed (error %lu)\n", GetLastError());
    return Outcome::Fail;
}
