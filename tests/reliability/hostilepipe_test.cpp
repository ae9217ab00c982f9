// ostrel against a hostile server of "\\.\pipe\mynamedpipe": random replies, split replies,
// stalls, floods and broken-off connections. The server is this executable in a child role
// that derives each case from the seed, as the test does to know what ostrel must print.
#include "pipecases.h"
#include "serversteps.h"
#include "soakform.h"

#include "childprocess.h"
#include "win32/uniquehandle.h"
#include "namedevent.h"
#include "ostrelprocess.h"
#include "pipebytes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using reliability::ByForm;
using reliability::PipeCase;
using reliability::ServerAct;
using reliability::ServerStep;
using reliability::ShortForm;
using testsupport::ChildRole;
using testsupport::NamedEvent;
using testsupport::RoleArgs;
using win32::ChildProcess;

namespace
{

const wchar_t kRequest[] = L"hostile?";
constexpr DWORD kStepLimitMs = 30000;
constexpr DWORD kServerBufferBytes = 4096;


// The server end of one connection, overlapped so that every step has a time limit.
class ServerPipe
{
public:
    ServerPipe()
        : m_pipe(CreateNamedPipeW(kClientPipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                  PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1,
                                  kServerBufferBytes, kServerBufferBytes, 0, nullptr)),
          m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~ServerPipe()
    {
        if (m_pipe.IsValid())
            DisconnectNamedPipe(m_pipe.Get());
    }
    ServerPipe(const ServerPipe&) = delete;
    ServerPipe& operator=(const ServerPipe&) = delete;

    bool IsOpen() const { return m_pipe.IsValid() && m_event.IsValid(); }

    bool Connect()
    {
        OVERLAPPED overlapped = Fresh();
        if (ConnectNamedPipe(m_pipe.Get(), &overlapped))
            return true;
        const DWORD error = GetLastError();
        return error == ERROR_PIPE_CONNECTED || (error == ERROR_IO_PENDING && Finish(overlapped));
    }

    // One message, or nothing when the client has gone.
    bool Read(std::string& message)
    {
        message.assign(kServerBufferBytes, '\0');
        OVERLAPPED overlapped = Fresh();
        DWORD bytes = 0;
        BOOL done = ReadFile(m_pipe.Get(), &message[0], kServerBufferBytes, &bytes, &overlapped);
        if (!done && GetLastError() == ERROR_IO_PENDING)
            done = Finish(overlapped, &bytes);
        message.resize(done ? bytes : 0);
        return done != FALSE;
    }

    bool Write(const std::string& message)
    {
        OVERLAPPED overlapped = Fresh();
        DWORD bytes = 0;
        if (WriteFile(m_pipe.Get(), message.data(), static_cast<DWORD>(message.size()), &bytes,
                      &overlapped))
            return true;
        return GetLastError() == ERROR_IO_PENDING && Finish(overlapped);
    }

    // Starts the write and breaks the connection off while the client is still reading.
    void WriteAndDisconnect(const std::string& message)
    {
        OVERLAPPED overlapped = Fresh();
        DWORD bytes = 0;
        const BOOL done = WriteFile(m_pipe.Get(), message.data(),
                                    static_cast<DWORD>(message.size()), &bytes, &overlapped);
        const bool pending = !done && GetLastError() == ERROR_IO_PENDING;
        DisconnectNamedPipe(m_pipe.Get());
        if (pending)
        {
            CancelIo(m_pipe.Get());
            // The buffer is ours again once the cancelled write has ended.
            GetOverlappedResult(m_pipe.Get(), &overlapped, &bytes, TRUE);
        }
    }

    bool Disconnect() { return DisconnectNamedPipe(m_pipe.Get()) != FALSE; }

    // Returns when the client has closed its end (it sends nothing after its request).
    bool WaitForClientToClose()
    {
        std::string more;
        while (Read(more))
        {
        }
        const DWORD error = GetLastError();
        return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED ||
               error == ERROR_NO_DATA;
    }

private:
    OVERLAPPED Fresh()
    {
        ResetEvent(m_event.Get());
        OVERLAPPED overlapped{};
        overlapped.hEvent = m_event.Get();
        return overlapped;
    }

    BOOL Finish(OVERLAPPED& overlapped, DWORD* bytes = nullptr)
    {
        DWORD transferred = 0;
        if (WaitForSingleObject(m_event.Get(), kStepLimitMs) != WAIT_OBJECT_0)
        {
            CancelIo(m_pipe.Get());
            GetOverlappedResult(m_pipe.Get(), &overlapped, &transferred, TRUE);
            SetLastError(WAIT_TIMEOUT);
            return FALSE;
        }
        const BOOL done = GetOverlappedResult(m_pipe.Get(), &overlapped, &transferred, FALSE);
        if (bytes != nullptr)
            *bytes = transferred;
        return done;
    }

    win32::UniqueFileHandle m_pipe;
    win32::UniqueHandle m_event;
};

// The result of one server step, recorded as it ends: 0 for success, else the error.
bool Recorded(reliability::ServerSteps& steps, bool done)
{
    steps.End(done ? 0 : GetLastError());
    return done;
}

// Child: serves cases first..first+count-1 of the seed to one client each. Before each
// it signals `listening`; every step is recorded in the block named `steps`. Exits with the
// number of requests that were not ostrel's, or 100 and up for the step that it could not end.
int HostilePipeServer(const RoleArgs& args)
{
    const unsigned seed = std::stoul(args.at(0));
    const unsigned count = std::stoul(args.at(1));
    NamedEvent listening(args.at(2), NamedEvent::Reset::Auto);
    reliability::ServerSteps steps(args.at(3));
    if (!steps.IsOpen())
        return 103;
    int wrongRequests = 0;
    for (unsigned index = 0; index < count; ++index)
    {
        const PipeCase pipeCase = reliability::MakePipeCase(seed, index);
        steps.Begin(index, ServerStep::CreatingInstance);
        ServerPipe pipe;
        if (!Recorded(steps, pipe.IsOpen()))
            return 100;
        listening.Set();
        steps.Begin(index, ServerStep::Connecting);
        if (!Recorded(steps, pipe.Connect()))
            return 101;
        if (pipeCase.act == ServerAct::DisconnectAtOnce)
        {
            steps.Begin(index, ServerStep::Disconnecting);
            Recorded(steps, pipe.Disconnect());
            continue;
        }
        std::string request;
        steps.Begin(index, ServerStep::ReadingRequest);
        if (!Recorded(steps, pipe.Read(request)) ||
            request != Utf16(std::wstring(kRequest, std::size(kRequest))))
            ++wrongRequests;
        switch (pipeCase.act)
        {
        case ServerAct::StallThenReply:
            steps.Begin(index, ServerStep::Stalling);
            Sleep(pipeCase.stallMs); // a slow server, not a wait for anything
            steps.Begin(index, ServerStep::Writing);
            Recorded(steps, pipe.Write(pipeCase.messages.front()));
            break;
        case ServerAct::DisconnectMidReply:
            steps.Begin(index, ServerStep::Writing);
            pipe.WriteAndDisconnect(pipeCase.messages.front());
            steps.End(0);
            break;
        case ServerAct::DisconnectBeforeReply:
            steps.Begin(index, ServerStep::Disconnecting);
            Recorded(steps, pipe.Disconnect());
            break;
        default:
            // A flood goes on until the pipe refuses: the client reads only its first message.
            for (size_t message = 0; message < pipeCase.messages.size(); ++message)
            {
                steps.Begin(index, ServerStep::Writing, static_cast<unsigned>(message));
                if (!Recorded(steps, pipe.Write(pipeCase.messages[message])))
                    break;
            }
            break;
        }
        steps.Begin(index, ServerStep::WaitingForClientToClose);
        if (!Recorded(steps, pipe.WaitForClientToClose()))
            return 102;
    }
    steps.Begin(count, ServerStep::Ended);
    return wrongRequests;
}
ChildRole hostilePipeServer(L"hostile-pipe-server", &HostilePipeServer);

struct Outcome
{
    DWORD status;
    std::string output;
};

// What ostrel may end with in the case: each allowed outcome, exactly.
std::vector<Outcome> AllowedOutcomes(const PipeCase& pipeCase)
{
    using reliability::PartCount;
    using reliability::PrintedParts;
    switch (pipeCase.act)
    {
    case ServerAct::DisconnectBeforeReply:
        return {{kNoReply, ""}};
    case ServerAct::DisconnectAtOnce:
        // The client may set its mode and write before the break reaches it, or meet it at
        // either step: which one is a matter of timing.
        return {{kReadModeRefused, "SetNamedPipeHandleState failed"},
                {kWriteFailed, "WriteFile failed"},
                {kNoReply, ""}};
    case ServerAct::DisconnectMidReply:
    {
        // Any number of whole parts before the break; all of them only with a good status.
        const std::string& message = pipeCase.messages.front();
        std::vector<Outcome> outcomes;
        for (size_t parts = 0; parts < PartCount(message); ++parts)
            outcomes.push_back({kNoReply, PrintedParts(message, parts)});
        outcomes.push_back({kReplyRead, PrintedParts(message, PartCount(message))});
        return outcomes;
    }
    default:
    {
        const std::string& first = pipeCase.messages.front();
        return {{kReplyRead, PrintedParts(first, PartCount(first))}};
    }
    }
}

// What a client meets at the pipe now, for a failure message: the other end's state as an
// open shows it. An open that succeeds takes the instance, so this runs only once a case
// has failed.
std::string PipeSeenByAClient()
{
    const win32::UniqueFileHandle probe(CreateFileW(kClientPipeName, GENERIC_READ | GENERIC_WRITE,
                                                    0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (probe.IsValid())
        return "an instance was free: no client had connected to it";
    const DWORD error = GetLastError();
    if (error == ERROR_PIPE_BUSY)
        return "every instance busy (connected, or not yet listening again)";
    if (error == ERROR_FILE_NOT_FOUND)
        return "no instance";
    return "open failed with error " + std::to_string(error);
}

// The server child, for a failure message: its step, and its exit status once it has ended.
std::string ServerState(const reliability::ServerSteps& steps, const ChildProcess& server)
{
    std::string text = "server " + steps.Describe();
    DWORD exitCode = 0;
    if (!server.IsRunning() && GetExitCodeProcess(server.Handle(), &exitCode))
        text += "; server ended with status " + std::to_string(exitCode);
    return text;
}

size_t FirstDifference(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

TEST(HostilePipeServer, OstrelPrintsExactlyWhatItsReadingRulesGiveAndEndsWithTheRightStatus)
{
    const unsigned seed = reliability::TestSeed();
    const unsigned cases = ByForm(ShortForm(60u, 20u), 600u);
    NamedEvent listening(testsupport::UniqueName(L"PipeListening"), NamedEvent::Reset::Auto);
    reliability::ServerSteps steps(testsupport::UniqueName(L"PipeServerSteps"));
    ASSERT_TRUE(steps.IsOpen());
    ChildProcess server = testsupport::StartRole(
        L"hostile-pipe-server",
        {std::to_wstring(seed), std::to_wstring(cases), listening.Name(), steps.Name()});
    ASSERT_TRUE(server.IsStarted());

    std::map<std::string, int> byAct;
    std::map<DWORD, int> byStatus;
    size_t bytesOffered = 0;
    size_t bytesPrinted = 0;
    int failures = 0;
    int restartedClients = 0;
    const ULONGLONG start = GetTickCount64();
    for (unsigned index = 0; index < cases && failures < 5; ++index)
    {
        const PipeCase pipeCase = reliability::MakePipeCase(seed, index);
        ASSERT_TRUE(listening.WaitFor(kStepLimitMs))
            << "case " << index << ": the server did not listen again; "
            << ServerState(steps, server);
        const ULONGLONG ostrelStart = GetTickCount64();
        testsupport::CapturedProcess ostrel = StartOstrel({kRequest});
        // A client that never ran leaves the server waiting for it: the run cannot go on.
        ASSERT_TRUE(ostrel.IsStarted())
            << "case " << index << ": ostrel did not start, error " << ostrel.StartError()
            << " after " << ostrel.StartAttempts() << " attempts; " << ServerState(steps, server);
        restartedClients += ostrel.StartAttempts() - 1;
        // Both sides are looked at before ostrel is killed, while they still wait.
        std::string waiting;
        if (WaitForSingleObject(ostrel.Handle(), kStepLimitMs) != WAIT_OBJECT_0)
        {
            waiting = "; " + ServerState(steps, server);
            // Only after the server's state: an open that succeeds changes it.
            waiting += "; " + PipeSeenByAClient();
        }
        const DWORD status = ostrel.Wait(0);
        const ULONGLONG ostrelMs = GetTickCount64() - ostrelStart;
        const std::string& printed = ostrel.Output();

        bool allowed = false;
        std::string nearest;
        for (const Outcome& outcome : AllowedOutcomes(pipeCase))
        {
            allowed = allowed || (outcome.status == status && outcome.output == printed);
            if (FirstDifference(outcome.output, printed) >= FirstDifference(nearest, printed))
                nearest = outcome.output;
        }
        if (!allowed)
        {
            ++failures;
            ADD_FAILURE() << "case " << index << " (" << reliability::ActName(pipeCase.act)
                          << ", first message "
                          << (pipeCase.messages.empty() ? 0 : pipeCase.messages.front().size())
                          << " bytes, seed " << seed << "): status " << status << ", printed "
                          << printed.size() << " bytes, differing from the nearest allowed ("
                          << nearest.size() << " bytes) at byte "
                          << FirstDifference(nearest, printed) << "; ostrel ran " << ostrelMs
                          << " ms" << waiting
                          << (ostrel.Errors().empty() ? "" : "; its errors: " + ostrel.Errors());
        }
        ++byAct[reliability::ActName(pipeCase.act)];
        ++byStatus[status];
        bytesPrinted += printed.size();
        for (const std::string& message : pipeCase.messages)
            bytesOffered += message.size();
    }
    if (failures == 0) // else the server still waits for the clients that were skipped
    {
        EXPECT_EQ(server.Wait(kStepLimitMs), 0u)
            << "requests that were not ostrel's, or a server fault";
    }

    std::ostringstream figure;
    figure << "cases=" << cases << " failures=" << failures << " bytes-offered=" << bytesOffered
           << " bytes-printed=" << bytesPrinted << " clients-started-again=" << restartedClients
           << " seconds=" << reliability::SecondsSince(start) << " seed=" << seed << " acts:";
    for (const auto& [act, count] : byAct)
        figure << " [" << act << "]=" << count;
    figure << " statuses:";
    for (const auto& [status, count] : byStatus)
        figure << " " << status << "=" << count;
    reliability::PrintFigure("hostile-pipe", figure.str());
}

} // namespace
