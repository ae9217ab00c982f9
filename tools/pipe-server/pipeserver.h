// PipeServer: serves the clients of one pipe name one after another, as its options say.
#pragma once

#include "pipeinstance.h"
#include "replysource.h"
#include "requestrecord.h"
#include "serveroptions.h"

#include <deque>
#include <memory>

// While one client is served, a further instance listens (as far as the limit of instances
// allows), so the next client can connect and write its request at once. Served instances
// listen again and take their turn after the ones that listen already.
class PipeServer
{
public:
    PipeServer(const ServerOptions& options, const ReplySource& replies, RequestRecord& record,
               HANDLE stop);

    // Serves until the count of clients is reached or the stop event is set: 0. When the
    // pipe cannot be served, or a wait fails: 1, with a message on standard error.
    int Run();

private:
    enum class Outcome
    {
        Next,
        Stop,
        Fail,
    };

    bool AddInstance();
    bool SignalReady();
    Outcome Serve(PipeInstance& instance, DWORD client);
    Outcome Reply(PipeInstance& instance, DWORD client, const std::string& request);
    static Outcome WaitFailure();

    const ServerOptions& m_options;
    const ReplySource& m_replies;
    RequestRecord& m_record;
    HANDLE m_stop;
    std::deque<std::unique_ptr<PipeInstance>> m_instances;
};
