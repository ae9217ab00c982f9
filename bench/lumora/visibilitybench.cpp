// Cross-process visibility: from a "Set" in one lumora to the changed data edit of a second
// lumora whose read timer runs. Changes are made at random moments of the timer's period.
#include "benchprocess.h"
#include "report.h"
#include "resource.h"
#include "statistics.h"
#include "stopwatch.h"
#include "windowtext.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int kChanges = 300;
constexpr DWORD kTimerPeriodMs = 10;
constexpr DWORD kLimitMs = 10000;

} // namespace

int main()
{
    using namespace bench;

    StartedDialog writer = StartDialog(L"lumora.exe", L"File Mapping", kLimitMs);
    StartedDialog reader = StartDialog(L"lumora.exe", L"File Mapping", kLimitMs);
    if (writer.window == nullptr || reader.window == nullptr)
    {
        std::fprintf(stderr, "bench lumora-visibility: the dialogs did not show\n");
        return 1;
    }
    const HWND writerEdit = GetDlgItem(writer.window, IDC_EDIT_DATA);
    const HWND writerSet = GetDlgItem(writer.window, IDC_SET_DATA);
    const HWND readerEdit = GetDlgItem(reader.window, IDC_EDIT_DATA);
    SendMessageW(GetDlgItem(reader.window, IDC_GET_TIMER), BM_CLICK, 0, 0);

    // A fixed seed, so every run makes its changes at the same offsets into the period.
    std::mt19937 random(6);
    std::uniform_int_distribution<DWORD> offset(0, kTimerPeriodMs - 1);
    std::vector<double> latencies;
    for (int change = 0; change < kChanges; ++change)
    {
        // Not a wait for anything: it moves the change to a random point of the reader's tick.
        Sleep(offset(random));
        const std::wstring text = L"change " + std::to_wstring(change);
        Stopwatch stopwatch;
        // The edit's change notification already writes the text; the click writes it again,
        // as a user's typing followed by "Set" does.
        SendMessageW(writerEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(writerSet, BM_CLICK, 0, 0);
        if (!WaitForControlText(readerEdit, text, kLimitMs))
        {
            std::fprintf(stderr, "bench lumora-visibility: change %d was not seen\n", change);
            return 1;
        }
        latencies.push_back(stopwatch.ElapsedMicroseconds() / 1000.0);
    }

    const std::string method = std::to_string(kChanges) +
                               " changes at random points of the period; from sending the text "
                               "to the first edit to reading it back from the second (each look "
                               "at the second edit is one WM_GETTEXT round trip)";
    PrintHeading("lumora-visibility",
                 "from a Set in one lumora to the text in the data edit of a second whose "
                 "10 ms read timer runs",
                 method.c_str());
    PrintRow("Set to seen", latencies, "ms");
    PrintValue("lumora-visibility-median", "median", Median(latencies), "ms", Goal::None());
    PrintValue("lumora-visibility-p99", "99th percentile", Percentile(latencies, 99), "ms",
               Goal::AtMost(kTimerPeriodMs + 2.0));
    writer.process.CloseWindowAndWait(writer.window, kLimitMs);
    reader.process.CloseWindowAndWait(reader.window, kLimitMs);
    return 0;
}
