// PipeServer: serves the clients of one pipe name one after another, as its options say.
#pragma once

#include "pipeinstance.h"
#include "pipesecurity.h"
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

    // The exit status of a server that found its pipe name served by another.
    static constexpr int kAlreadyServed = 3;

    // Serves until the count of clients is reached or the stop event is set: 0. When the
    // pipe cannot be served, or a wait fails: 1; when another server has an instance of the
    // name already: kAlreadyServed, without joining it. A message on standard error says why.
    int Run();

private:
    enum class Outcome
    {
        Next,
        Stop,
        Fail,
    };

    int AlreadyServed();
    bool AddInstance(bool first = false);
    bool SignalReady();
    Outcome Serve(PipeInstance& instance, DWORD client);
    Outcome Reply(PipeInstance& instance, DWORD client, const std::string& request);
    static Outcome WaitFailure();

    const ServerOptions& m_options;
    const ReplySource& m_replies;
    RequestRecord& m_record;
    HANDLE m_stop;
    PipeSecurity m_security;
    std::deque<std::unique_ptr<PipeInstance>> m_instances;
};
