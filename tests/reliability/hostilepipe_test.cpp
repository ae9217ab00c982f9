// ostrel against a hostile server of "\\.\pipe\mynamedpipe": random replies, split replies,
// stalls, floods and broken-off connections. The server is this executable in a child role
// that derives each case from the seed, as the test does to know what ostrel must print.
#include "pipecases.h"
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

// ostrel's exit statuses.
constexpr DWORD kReplyRead = 0;
constexpr DWORD kReadModeRefused = 2;
constexpr DWORD kWriteFailed = 3;
constexpr DWORD kNoReply = 4;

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

    void Disconnect() { DisconnectNamedPipe(m_pipe.Get()); }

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

// Child: serves cases first..first+count-1 of the seed to one client each. Before each
// it signals `listening`. Exits with the number of requests that were not ostrel's.
int HostilePipeServer(const RoleArgs& args)
{
    const unsigned seed = std::stoul(args.at(0));
    const unsigned count = std::stoul(args.at(1));
    NamedEvent listening(args.at(2), NamedEvent::Reset::Auto);
    int wrongRequests = 0;
    for (unsigned index = 0; index < count; ++index)
    {
        const PipeCase pipeCase = reliability::MakePipeCase(seed, index);
        ServerPipe pipe;
        if (!pipe.IsOpen())
            return 100;
        listening.Set();
        if (!pipe.Connect())
            return 101;
        if (pipeCase.act == ServerAct::DisconnectAtOnce)
        {
            pipe.Disconnect();
            continue;
        }
        std::string request;
        if (!pipe.Read(request) || request != Utf16(std::wstring(kRequest, std::size(kRequest))))
            ++wrongRequests;
        switch (pipeCase.act)
        {
        case ServerAct::StallThenReply:
            Sleep(pipeCase.stallMs); // a slow server, not a wait for anything
            pipe.Write(pipeCase.messages.front());
            break;
        case ServerAct::DisconnectMidReply:
            pipe.WriteAndDisconnect(pipeCase.messages.front());
            break;
        case ServerAct::DisconnectBeforeReply:
            pipe.Disconnect();
            break;
        default:
            // A flood goes on until the pipe refuses: the client reads only its first message.
            for (const std::string& message : pipeCase.messages)
                if (!pipe.Write(message))
                    break;
            break;
        }
        if (!pipe.WaitForClientToClose())
            return 102;
    }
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
    ChildProcess server = testsupport::StartRole(
        L"hostile-pipe-server", {std::to_wstring(seed), std::to_wstring(cases), listening.Name()});
    ASSERT_TRUE(server.IsStarted());

    std::map<std::string, int> byAct;
    std::map<DWORD, int> byStatus;
    size_t bytesOffered = 0;
    size_t bytesPrinted = 0;
    int failures = 0;
    const ULONGLONG start = GetTickCount64();
    for (unsigned index = 0; index < cases && failures < 5; ++index)
    {
        const PipeCase pipeCase = reliability::MakePipeCase(seed, index);
        ASSERT_TRUE(listening.WaitFor(kStepLimitMs)) << "case " << index << ": no server";
        testsupport::CapturedProcess ostrel = StartOstrel({kRequest});
        const DWORD status = ostrel.Wait(kStepLimitMs);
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
                          << FirstDifference(nearest, printed);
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
           << " bytes-printed=" << bytesPrinted << " seconds=" << reliability::SecondsSince(start)
           << " seed=" << seed << " acts:";
    for (const auto& [act, count] : byAct)
        figure << " [" << act << "]=" << count;
    figure << " statuses:";
    for (const auto& [status, count] : byStatus)
        figure << " " << status << "=" << count;
    reliability::PrintFigure("hostile-pipe", figure.str());
}

} // namespace
