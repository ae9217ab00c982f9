// Idle cost of lumora's read timer: CPU time per second of a lumora whose timer runs over an
// unchanged text, against its raw-Win32 twin doing the same work, and for reference against
// the bare dialog whose 10 ms timer does nothing. All stay up; in turn one has its timer on
// while the others' are off.
#include "baredialog.h"
#include "startedprogram.h"
#include "linuxprocess.h"
#include "pairedrun.h"
#include "report.h"
#include "rounds.h"
#include "lumora/resource.h"
#include "windowtext.h"
#include "win32/windowprober.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace
{

// Short stretches, many rounds: the CPU time of a tick follows what else the machine runs, and
// the two stretches of a round then see the same.
constexpr int kTwinRounds = 31;
constexpr int kBareRounds = 7;
constexpr DWORD kStretchMs = 1000;
constexpr DWORD kStartLimitMs = 10000;

// A dialog that stays up, the Linux process under it, and its CPU time per second in each
// stretch, of its own threads and of Wine's server.
struct IdleDialog
{
    bench::StartedDialog started;
    bench::LinuxProcess linuxProcess;
    int timerBox;
    std::vector<double> own;
    std::vector<double> server;
};

// Starts a dialog marked with an argument of its own, so its Linux process can be found.
bool Start(IdleDialog& idle, const wchar_t* fileName, const wchar_t* title)
{
    const std::string mark = "bench-idle-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::string(fileName, fileName + wcslen(fileName));
    idle.started = bench::StartDialog(fileName, title, kStartLimitMs,
                                      {std::wstring(mark.begin(), mark.end())});
    idle.linuxProcess = bench::LinuxProcess::WithArgument(mark);
    return idle.started.window != nullptr && idle.linuxProcess.IsFound();
}

// The dialog is in another process: a click that gets no answer in time fails the round.
bool ClickTimer(const IdleDialog& idle)
{
    return win32::SendWithLimit(GetDlgItem(idle.started.window, idle.timerBox), BM_CLICK, 0, 0,
                                win32::kAnswerLimitMs);
}

// One stretch with the dialog's timer on: the CPU time per second of its threads plus that of
// Wine's server, which serves no one else meanwhile; negative when a time cannot be read or the
// dialog does not answer. The server is read inside the dialog's reads, so its own work for
// them stays out.
bench::TimedOperation TimerOnCost(IdleDialog& idle, const bench::LinuxProcess& server)
{
    return [&idle, &server]()
    {
        if (!ClickTimer(idle))
            return -1.0;
        const double ownBefore = idle.linuxProcess.CpuMicroseconds();
        const double serverBefore = server.CpuMicroseconds();
        // The measurement's stretch of time, not a wait for an event.
        Sleep(kStretchMs);
        const double serverAfter = server.CpuMicroseconds();
        const double ownAfter = idle.linuxProcess.CpuMicroseconds();
        if (!ClickTimer(idle) || ownBefore < 0.0 || serverBefore < 0.0 || ownAfter < 0.0 ||
            serverAfter < 0.0)
            return -1.0;
        // Microseconds per millisecond: milliseconds per second.
        idle.own.push_back((ownAfter - ownBefore) / kStretchMs);
        idle.server.push_back((serverAfter - serverBefore) / kStretchMs);
        return idle.own.back() + idle.server.back();
    };
}

// Runs the rounds and prints the table and the ratio line of lumora against `baseline`.
bool CompareIdle(const char* name, const char* title, int rounds, IdleDialog& lumora,
                 IdleDialog& baseline, const bench::LinuxProcess& server, bench::Goal goal)
{
    using namespace bench;
    for (IdleDialog* idle : {&lumora, &baseline})
    {
        idle->own.clear();
        idle->server.clear();
    }
    const int run = Rounds(rounds);
    PairedTimes perSecond;
    if (!RunPaired(run, TimerOnCost(lumora, server), TimerOnCost(baseline, server), perSecond))
    {
        std::fprintf(stderr, "bench %s: CPU times cannot be read, or a dialog did not answer\n",
                     name);
        return false;
    }
    // The warm-up round is not part of the samples.
    for (IdleDialog* idle : {&lumora, &baseline})
    {
        idle->own.erase(idle->own.begin());
        idle->server.erase(idle->server.begin());
    }
    const std::string seconds = std::to_string(kStretchMs / 1000) + " s";
    const std::string method =
        std::to_string(run) + " rounds, " + seconds + " with ours ticking then " + seconds +
        " with the baseline ticking (order swapped each round); time on a CPU of the "
        "program's threads and of Wine's server, from Linux's scheduler statistics";
    PrintHeading(name, title, method.c_str());
    PrintRow("ours: program + server", perSecond.ours, "ms CPU per s");
    PrintRow("baseline: program + server", perSecond.baseline, "ms CPU per s");
    PrintRow("ours: program", lumora.own, "ms CPU per s");
    PrintRow("baseline: program", baseline.own, "ms CPU per s");
    PrintRow("ours: server", lumora.server, "ms CPU per s");
    PrintRow("baseline: server", baseline.server, "ms CPU per s");
    PrintRatio(name, perSecond, goal);
    return true;
}

} // namespace

int main()
{
    using namespace bench;

    IdleDialog lumora{{}, {}, IDC_GET_TIMER, {}, {}};
    IdleDialog twin{{}, {}, IDC_GET_TIMER, {}, {}};
    IdleDialog bare{{}, {}, IDC_BARE_TIMER, {}, {}};
    const LinuxProcess server = LinuxProcess::WineServer();
    if (!Start(lumora, L"lumora.exe", L"File Mapping") ||
        !Start(twin, L"lumoratwin.exe", L"File Mapping") ||
        !Start(bare, L"baredialog.exe", BARE_DIALOG_TITLE) || !server.IsFound())
    {
        std::fprintf(stderr, "bench lumora-idle: the dialogs did not show, or their Linux "
                             "processes or Wine's server were not found\n");
        return 1;
    }
    // Nobody writes the region: the first tick reads its empty text into the data edit, and
    // from then on every tick reads the same text and leaves the edit alone.
    for (const IdleDialog* reader : {&lumora, &twin})
    {
        const bool ticks = ClickTimer(*reader) &&
                           WaitForControlText(GetDlgItem(reader->started.window, IDC_EDIT_DATA),
                                              L"", kStartLimitMs);
        if (!ClickTimer(*reader) || !ticks)
        {
            std::fprintf(stderr, "bench lumora-idle: a read timer does not run\n");
            return 1;
        }
    }

    const bool ran =
        CompareIdle("lumora-idle-twin",
                    "CPU time of lumora with its timer on over an unchanged text vs its twin "
                    "doing the same",
                    kTwinRounds, lumora, twin, server, Goal::AtMost(1.05)) &&
        CompareIdle("lumora-idle",
                    "CPU time of lumora with its timer on over an unchanged text vs a bare "
                    "dialog with a 10 ms timer that does nothing",
                    kBareRounds, lumora, bare, server, Goal::None());
    for (IdleDialog* idle : {&lumora, &twin, &bare})
        bench::CloseWindowAndWait(idle->started.process, idle->started.window, kStartLimitMs);
    return ran ? 0 : 1;
}
