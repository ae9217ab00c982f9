// ostrel: one whole exchange with the pipe server tool, from process start to end, against
// a minimal client that makes the same calls. Both run without a console: the key wait
// returns at once and the reply is printed to the null device.
#include "comparison.h"
#include "startedprogram.h"
#include "win32/executablefolder.h"
#include "win32/readyevent.h"
#include "stopwatch.h"

#include <string>

namespace
{

constexpr int kRounds = 101;
constexpr DWORD kStartLimitMs = 10000;
constexpr DWORD kExchangeLimitMs = 30000;

// Starts the client and waits for its end; its time in ms, negative unless it read a reply.
bench::TimedOperation Exchange(const wchar_t* client)
{
    return [path = win32::BesideExecutable(client)]()
    {
        bench::Stopwatch stopwatch;
        win32::ChildProcess process = bench::StartWithoutConsole(path);
        if (process.Wait(kExchangeLimitMs) != 0)
            return -1.0;
        return stopwatch.ElapsedMicroseconds() / 1000.0;
    };
}

} // namespace

int main()
{
    using namespace bench;

    bool ready = false;
    const win32::ChildProcess server = win32::StartAndAwaitReady(
        L"BenchPipeServerReady" + std::to_wstring(GetCurrentProcessId()), {}, kStartLimitMs,
        [](const win32::Arguments& args)
        { return StartWithoutConsole(win32::BesideExecutable(L"pipe-server.exe"), args); },
        ready);
    if (!ready)
    {
        std::fprintf(stderr, "bench ostrel: the pipe server did not start\n");
        return 1;
    }

    return Compare({"ostrel-exchange-twin",
                    "ostrel.exe, one whole exchange from process start to end, "
                    "vs a minimal client making the same calls",
                    "one process, start to end", "ms"},
                   kRounds, Exchange(L"ostrel.exe"), Exchange(L"minimalpipeclient.exe"),
                   Goal::AtMost(1.05))
               ? 0
               : 1;
}
