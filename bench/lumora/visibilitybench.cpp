// Cross-process visibility: from a "Set" in one lumora to the changed data edit of a second
// lumora whose read timer runs, against the same through two copies of its raw-Win32 twin.
// Each change falls at a chosen point of the reader's timer period, the same for both sides.
#include "startedprogram.h"
#include "pairedrun.h"
#include "report.h"
#include "rounds.h"
#include "lumora/resource.h"
#include "statistics.h"
#include "stopwatch.h"
#include "windowtext.h"
#include "win32/windowprober.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

constexpr int kRounds = 301;
constexpr double kTimerPeriodMs = 10.0;
constexpr DWORD kLimitMs = 10000;

// A writer and a reader on one region, and the controls that a change goes through, found
// once. Only the side being measured has its reader's timer on, so the other side's ticks
// never fall into a measurement.
struct Side
{
    bench::StartedDialog writer;
    bench::StartedDialog reader;
    HWND writerData;
    HWND writerSet;
    HWND readerData;
    HWND readerTimer;
    int changes;
};

// Every message goes to another process: one that gets no answer in time fails the round.
bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return win32::SendWithLimit(window, message, wParam, lParam, win32::kAnswerLimitMs);
}

// Where in the reader's period the change of round `change` falls, in ms after the timer
// starts: evenly spread over the period in an order that never repeats (the golden ratio's
// fractions), the same for both sides in a round.
double OffsetMs(int change)
{
    const double golden = 0.6180339887498949;
    return std::fmod(change * golden, 1.0) * kTimerPeriodMs;
}

// Until `targetMicroseconds` on the clock: sleeps while more than 3 ms remain (a sleep may
// last a millisecond longer than asked), then yields the CPU until the time has come.
void WaitUntil(const bench::Stopwatch& clock, double targetMicroseconds)
{
    for (double left = targetMicroseconds - clock.ElapsedMicroseconds(); left > 0.0;
         left = targetMicroseconds - clock.ElapsedMicroseconds())
    {
        if (left > 3000.0)
            Sleep(static_cast<DWORD>(left / 1000.0) - 2);
        else
            SwitchToThread();
    }
}

// One change: the reader's timer is started, so its first tick comes one period later; at the
// round's offset into that period the text goes to the writer's data edit (whose change
// notification writes it) and its "Set" is clicked (which writes it again, as typing followed
// by "Set" does); timed from there until the reader's data edit shows the text.
bench::TimedOperation Change(Side& side)
{
    return [&side]()
    {
        const int change = side.changes++;
        const std::wstring text = L"change " + std::to_wstring(change);
        if (!Send(side.readerTimer, BM_CLICK, 0, 0))
            return -1.0;
        const bench::Stopwatch timerStarted;
        WaitUntil(timerStarted, OffsetMs(change) * 1000.0);
        bench::Stopwatch stopwatch;
        const bool seen =
            Send(side.writerData, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) &&
            Send(side.writerSet, BM_CLICK, 0, 0) &&
            bench::WaitForControlText(side.readerData, text, kLimitMs);
        const double milliseconds = stopwatch.ElapsedMicroseconds() / 1000.0;
        return Send(side.readerTimer, BM_CLICK, 0, 0) && seen ? milliseconds : -1.0;
    };
}

// Both copies of a program, on one region of a name of its own. The twin keeps lumora's
// default name; lumora is moved off it with "Set" beside the name.
bool Start(Side& side, const wchar_t* fileName, const wchar_t* regionName)
{
    side.writer = bench::StartDialog(fileName, L"File Mapping", kLimitMs);
    side.reader = bench::StartDialog(fileName, L"File Mapping", kLimitMs);
    if (side.writer.window == nullptr || side.reader.window == nullptr)
        return false;
    side.writerData = GetDlgItem(side.writer.window, IDC_EDIT_DATA);
    side.writerSet = GetDlgItem(side.writer.window, IDC_SET_DATA);
    side.readerData = GetDlgItem(side.reader.window, IDC_EDIT_DATA);
    side.readerTimer = GetDlgItem(side.reader.window, IDC_GET_TIMER);
    for (const bench::StartedDialog* copy : {&side.writer, &side.reader})
    {
        if (regionName != nullptr &&
            (!Send(GetDlgItem(copy->window, IDC_EDIT_NAME), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(regionName)) ||
             !Send(GetDlgItem(copy->window, IDC_SET_NAME), BM_CLICK, 0, 0)))
            return false;
    }
    return true;
}

} // namespace

int main()
{
    using namespace bench;

    const std::wstring regionName = L"BenchVisibility" + std::to_wstring(GetCurrentProcessId());
    Side lumora{};
    Side twin{};
    if (!Start(lumora, L"lumora.exe", regionName.c_str()) ||
        !Start(twin, L"lumoratwin.exe", nullptr))
    {
        std::fprintf(stderr,
                     "bench lumora-visibility: the dialogs did not show, or did not answer\n");
        return 1;
    }
    const int rounds = Rounds(kRounds);
    PairedTimes latencies;
    if (!RunPaired(rounds, Change(lumora), Change(twin), latencies))
    {
        std::fprintf(stderr, "bench lumora-visibility: a change was not seen\n");
        return 1;
    }

    const std::string method =
        std::to_string(rounds) +
        " rounds of one change through each; the change falls at a point of the reader's timer "
        "period spread evenly over the rounds, the same point for both; from sending the text to "
        "the writer to reading it back from the reader (each look is one WM_GETTEXT round trip, "
        "with pauses of " +
        std::to_string(LookIntervalMs()) + " ms between looks)";
    PrintHeading("lumora-visibility",
                 "from a Set in one lumora to the text in the data edit of a second whose 10 ms "
                 "read timer runs, vs the same through two copies of its twin",
                 method.c_str());
    PrintRow("ours: Set to seen", latencies.ours, "ms");
    PrintRow("baseline: Set to seen", latencies.baseline, "ms");
    PrintFigureRatio("lumora-visibility-median-twin", Median(latencies.ours),
                     Median(latencies.baseline), "ms, medians", Goal::AtMost(1.05));
    PrintFigureRatio("lumora-visibility-p99-twin", Percentile(latencies.ours, 99),
                     Percentile(latencies.baseline, 99), "ms, 99th percentiles",
                     Goal::AtMost(1.05));
    PrintValue("lumora-visibility-median", "median", Median(latencies.ours), "ms", Goal::None());
    PrintValue("lumora-visibility-p99", "99th percentile", Percentile(latencies.ours, 99), "ms",
               Goal::AtMost(kTimerPeriodMs + 2.0));
    for (Side* side : {&lumora, &twin})
    {
        bench::CloseWindowAndWait(side->writer.process, side->writer.window, kLimitMs);
        bench::CloseWindowAndWait(side->reader.process, side->reader.window, kLimitMs);
    }
    return 0;
}
