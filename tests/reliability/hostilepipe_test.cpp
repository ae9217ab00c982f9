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
#include "pipeinstance.h"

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

// The stop of the pipe server tool's instance, set once a step has run for kStepLimitMs, so
// that every step has a time limit.
class StepLimit
{
public:
    StepLimit() : m_timer(CreateWaitableTimerW(nullptr, TRUE, nullptr)) {}

    bool IsValid() const { return m_timer.IsValid(); }

    // The stop for the next step, set when its limit has passed.
    HANDLE Next()
    {
        LARGE_INTEGER due{};
        due.QuadPart = -10000LL * kStepLimitMs; // relative, in 100 ns units
        SetWaitableTimer(m_timer.Get(), &due, 0, nullptr, nullptr, FALSE);
        return m_timer.Get();
    }

private:
    win32::UniqueHandle m_timer;
};

// Whether the instance's operation was done; a step that ran out of time leaves WAIT_TIMEOUT.
bool Done(PipeInstance::Result result)
{
    if (result == PipeInstance::Result::Stopped)
        SetLastError(WAIT_TIMEOUT);
    return result == PipeInstance::Result::Done;
}

// The result of one server step, recorded as it ends: 0 for success, else the error.
bool Recorded(reliability::ServerSteps& steps, bool done)
{
    steps.End(done ? 0 : GetLastError());
    return done;
}

// Returns when the client has closed its end (it sends nothing after its request).
bool WaitForClientToClose(PipeInstance& pipe, StepLimit& limit)
{
    std::string more;
    while (Done(pipe.ReadMessage(limit.Next(), more)))
    {
    }
    const DWORD error = GetLastError();
    return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED ||
           error == ERROR_NO_DATA;
}

// Child: serves cases first..first+count-1 of the seed to one client each, on an instance of
// the pipe server tool's pipe of its own for each. Before each it signals `listening`; every
// step is recorded in the block named `steps`. Exits with the number of requests that were not
// ostrel's, or 100 and up for the step that it could not end.
int HostilePipeServer(const RoleArgs& args)
{
    const unsigned seed = std::stoul(args.at(0));
    const unsigned count = std::stoul(args.at(1));
    NamedEvent listening(args.at(2), NamedEvent::Reset::Auto);
    reliability::ServerSteps steps(args.at(3));
    StepLimit limit;
    // A stop that is set already: a write stopped by it is broken off once it has begun.
    const win32::UniqueHandle atOnce(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    if (!steps.IsOpen() || !limit.IsValid() || !atOnce.IsValid())
        return 103;
    const PipeInstance::Settings settings{kClientPipeName,    false, 1,
                                          kServerBufferBytes, false, nullptr};
    int wrongRequests = 0;
    for (unsigned index = 0; index < count; ++index)
    {
        const PipeCase pipeCase = reliability::MakePipeCase(seed, index);
        steps.Begin(index, ServerStep::CreatingInstance);
        PipeInstance pipe;
        if (!Recorded(steps, pipe.Create(settings)))
            return 100;
        listening.Set();
        steps.Begin(index, ServerStep::Connecting);
        if (!Recorded(steps, Done(pipe.WaitForClient(limit.Next()))))
            return 101;
        if (pipeCase.act == ServerAct::DisconnectAtOnce)
        {
            steps.Begin(index, ServerStep::Disconnecting);
            Recorded(steps, pipe.Relisten());
            continue;
        }
        std::string request;
        steps.Begin(index, ServerStep::ReadingRequest);
        if (!Recorded(steps, Done(pipe.ReadMessage(limit.Next(), request))) ||
            request != Utf16(std::wstring(kRequest, std::size(kRequest))))
            ++wrongRequests;
        switch (pipeCase.act)
        {
        case ServerAct::StallThenReply:
            steps.Begin(index, ServerStep::Stalling);
            Sleep(pipeCase.stallMs); // a slow server, not a wait for anything
            steps.Begin(index, ServerStep::Writing);
            Recorded(steps, Done(pipe.WriteMessage(limit.Next(), pipeCase.messages.front())));
            break;
        case ServerAct::DisconnectMidReply:
            // The write begins, and the connection breaks off while the client still reads.
            steps.Begin(index, ServerStep::Writing);
            pipe.WriteMessage(atOnce.Get(), pipeCase.messages.front());
            pipe.Relisten();
            steps.End(0);
            continue;
        case ServerAct::DisconnectBeforeReply:
            // The client meets the broken connection: there is nothing to wait for.
            steps.Begin(index, ServerStep::Disconnecting);
            Recorded(steps, pipe.Relisten());
            continue;
        default:
            // A flood goes on until the pipe refuses: the client reads only its first message.
            for (size_t message = 0; message < pipeCase.messages.size(); ++message)
            {
                steps.Begin(index, ServerStep::Writing, static_cast<unsigned>(message));
                if (!Recorded(steps,
                              Done(pipe.WriteMessage(limit.Next(), pipeCase.messages[message]))))
                    break;
            }
            break;
        }
        steps.Begin(index, ServerStep::WaitingForClientToClose);
        if (!Recorded(steps, WaitForClientToClose(pipe, limit)))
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
