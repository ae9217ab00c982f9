// Idle cost of lumora's read timer: CPU time per second of a lumora whose timer runs over an
// unchanged text, against the bare dialog whose 10 ms timer does nothing. Both programs stay
// up; in turn one has its timer on while the other's is off.
#include "baredialog.h"
#include "benchprocess.h"
#include "pairedrun.h"
#include "report.h"
#include "resource.h"
#include "statistics.h"
#include "windowtext.h"

#include <cstdio>
#include <string>

namespace
{

// Wine counts CPU time in steps of 10 ms, so the stretches are long and the figure compared
// is the whole time of each over all rounds (27 s each: steps of 0.37 ms per s).
constexpr int kRounds = 9;
constexpr DWORD kWindowMs = 3000;
constexpr DWORD kStartLimitMs = 10000;

// The CPU time per second of the dialog over one stretch with its timer on; negative when
// its CPU time cannot be read.
double TimerOnCost(const bench::StartedDialog& dialog, int timerBox)
{
    const HWND box = GetDlgItem(dialog.window, timerBox);
    SendMessageW(box, BM_CLICK, 0, 0);
    const double before = dialog.process.CpuMicroseconds();
    // The measurement's stretch of time, not a wait for an event.
    Sleep(kWindowMs);
    const double after = dialog.process.CpuMicroseconds();
    SendMessageW(box, BM_CLICK, 0, 0);
    if (before < 0.0 || after < 0.0)
        return -1.0;
    return (after - before) / kWindowMs;
}

} // namespace

int main()
{
    using namespace bench;

    StartedDialog lumora = StartDialog(L"lumora.exe", L"File Mapping", kStartLimitMs);
    StartedDialog bare = StartDialog(L"baredialog.exe", BARE_DIALOG_TITLE, kStartLimitMs);
    if (lumora.window == nullptr || bare.window == nullptr)
    {
        std::fprintf(stderr, "bench lumora-idle: the dialogs did not show\n");
        return 1;
    }
    // Nobody writes the region: the first tick reads its empty text into the data edit, and
    // from then on every tick reads the same text and leaves the edit alone.
    SendMessageW(GetDlgItem(lumora.window, IDC_GET_TIMER), BM_CLICK, 0, 0);
    const bool ticks =
        WaitForControlText(GetDlgItem(lumora.window, IDC_EDIT_DATA), L"", kStartLimitMs);
    SendMessageW(GetDlgItem(lumora.window, IDC_GET_TIMER), BM_CLICK, 0, 0);
    PairedTimes perSecond;
    if (!ticks || !RunPaired(
                      kRounds, [&lumora] { return TimerOnCost(lumora, IDC_GET_TIMER); },
                      [&bare] { return TimerOnCost(bare, IDC_BARE_TIMER); }, perSecond))
    {
        std::fprintf(stderr, "bench lumora-idle: the timer does not run or CPU times cannot "
                             "be read\n");
        return 1;
    }

    const std::string seconds = std::to_string(kWindowMs / 1000) + " s";
    const std::string method = std::to_string(kRounds) + " rounds, " + seconds +
                               " with ours ticking then " + seconds +
                               " with the baseline ticking (order swapped each round); user + "
                               "kernel time of the process's threads, the wineserver's own time "
                               "not included";
    PrintHeading("lumora-idle",
                 "CPU time of lumora with its timer on over an unchanged text "
                 "vs a bare dialog with a 10 ms timer that does nothing",
                 method.c_str());
    PrintRow("ours: lumora", perSecond.ours, "ms CPU per s");
    PrintRow("baseline: bare dialog", perSecond.baseline, "ms CPU per s");
    PrintFigureRatio("lumora-idle", Mean(perSecond.ours), Mean(perSecond.baseline),
                     "ms CPU per s over all rounds", Goal::AtMost(1.5));
    lumora.process.CloseWindowAndWait(lumora.window, kStartLimitMs);
    bare.process.CloseWindowAndWait(bare.window, kStartLimitMs);
    return 0;
}
