// Start-up and size: time from process start to the dialog shown, peak working set and file
// size of lumora.exe and zel32.exe, each against the bare dialog program built the same way.
#include "baredialog.h"
#include "benchprocess.h"
#include "report.h"
#include "stopwatch.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int kRounds = 41;
constexpr DWORD kStartLimitMs = 10000;
constexpr double kMiB = 1024.0 * 1024.0;

struct Program
{
    const wchar_t* fileName;
    const wchar_t* title;
};

// One start of a program: the time until its dialog shows, and its peak working set then.
bench::TimedOperation StartUntilShown(const Program& program, std::vector<double>& peaks)
{
    return [&program, &peaks]()
    {
        bench::Stopwatch stopwatch;
        bench::Process process = bench::Process::Start(bench::ProgramPath(program.fileName), L"",
                                                       bench::Process::Console::Inherit);
        const HWND window = process.WaitForWindow(program.title, kStartLimitMs);
        const double milliseconds = stopwatch.ElapsedMicroseconds() / 1000.0;
        const double peak = process.PeakWorkingSet() / kMiB;
        if (window == nullptr || peak <= 0.0 || !process.CloseWindowAndWait(window, kStartLimitMs))
            return -1.0;
        peaks.push_back(peak);
        return milliseconds;
    };
}

double FileKiB(const wchar_t* fileName)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(bench::ProgramPath(fileName).c_str(), GetFileExInfoStandard, &data))
        return 0.0;
    return (static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow) / 1024.0;
}

// Both runs of a round are paired; the peak working sets are kept in the order of the runs.
bool CompareStartUp(const char* name, const char* title, const Program& ours, const Program& bare)
{
    using namespace bench;
    std::vector<double> oursPeaks;
    std::vector<double> barePeaks;
    PairedTimes times;
    if (!RunPaired(kRounds, StartUntilShown(ours, oursPeaks), StartUntilShown(bare, barePeaks),
                   times))
    {
        std::fprintf(stderr, "bench %s: a start failed\n", name);
        return false;
    }
    // The warm-up round is not part of the samples.
    oursPeaks.erase(oursPeaks.begin());
    barePeaks.erase(barePeaks.begin());
    const PairedTimes peaks{oursPeaks, barePeaks};

    const std::string method = std::to_string(kRounds) +
                               " rounds, ours and baseline alternately; start: from "
                               "CreateProcess to its dialog visible; peak working set read then";
    PrintHeading(name, title, method.c_str());
    PrintRow("ours: start", times.ours, "ms");
    PrintRow("baseline: start", times.baseline, "ms");
    PrintRow("ours: peak WS", peaks.ours, "MiB");
    PrintRow("baseline: peak WS", peaks.baseline, "MiB");
    const std::string prefix(name);
    PrintRatio((prefix + "-time").c_str(), times, Goal::None());
    PrintRatio((prefix + "-peak-ws").c_str(), peaks, Goal::None());
    PrintFigureRatio((prefix + "-file-size").c_str(), FileKiB(ours.fileName),
                     FileKiB(bare.fileName), "KiB", Goal::None());
    return true;
}

} // namespace

int main()
{
    const Program bare{L"baredialog.exe", BARE_DIALOG_TITLE};
    const bool lumora = CompareStartUp("startup-lumora",
                                       "start-up, peak working set and file size of lumora.exe "
                                       "vs the bare dialog program",
                                       {L"lumora.exe", L"File Mapping"}, bare);
    const bool zel32 = CompareStartUp("startup-zel32",
                                      "start-up, peak working set and file size of zel32.exe "
                                      "vs the bare dialog program",
                                      {L"zel32.exe", L"ZEL32_1"}, bare);
    return lumora && zel32 ? 0 : 1;
}
