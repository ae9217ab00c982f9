// pipe-server: a message-mode named-pipe server for demos and tests of the pipe client.
#include "pipeserver.h"

#include <stdio.h>

namespace
{

// The one application object: reads the command line, runs the server and stops it on
// Ctrl+C, which the console delivers on a thread of its own.
class PipeServerApp
{
public:
    int Run(int argc, wchar_t* argv[]);
    void Stop() { SetEvent(m_stop.Get()); }

private:
    win32::UniqueHandle m_stop;
};

PipeServerApp theApp;

BOOL WINAPI OnConsoleControl(DWORD type)
{
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT)
        return FALSE;
    theApp.Stop();
    return TRUE;
}

int PipeServerApp::Run(int argc, wchar_t* argv[])
{
    ServerOptions options;
    std::wstring error;
    if (!ParseServerOptions(std::vector<std::wstring>(argv + 1, argv + argc), options, error))
    {
        fprintf(stderr, "pipe-server: %ls\ntry: pipe-server --help\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        printf("%s", kServerUsage);
        return 0;
    }

    ReplySource replies(options);
    if (!replies.Load())
    {
        fprintf(stderr, "pipe-server: cannot read the reply file %ls (error %lu)\n",
                options.replyFile.c_str(), GetLastError());
        return 2;
    }
    RequestRecord record;
    if (!options.recordFile.empty() && !record.Open(options.recordFile))
    {
        fprintf(stderr, "pipe-server: cannot create the record %ls (error %lu)\n",
                options.recordFile.c_str(), GetLastError());
        return 2;
    }

    m_stop.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_stop.IsValid() || !SetConsoleCtrlHandler(&OnConsoleControl, TRUE))
    {
        fprintf(stderr, "pipe-server: cannot watch for Ctrl+C (error %lu)\n", GetLastError());
        return 1;
    }
    return PipeServer(options, replies, record, m_stop.Get()).Run();
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    return theApp.Run(argc, argv);
}
