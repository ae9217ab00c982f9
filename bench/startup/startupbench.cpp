// Start-up and size: time from process start to the dialog shown, peak working set and file
// size of lumora.exe and zel32.exe, each against its raw-Win32 twin and, for reference,
// against the bare dialog program, all built the same way.
#include "baredialog.h"
#include "startedprogram.h"
#include "report.h"
#include "rounds.h"
#include "stopwatch.h"
#include "win32/executablefolder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Start-up times spread widely on a shared machine: the goals are judged on many rounds.
constexpr int kTwinRounds = 121;
constexpr int kBareRounds = 41;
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
        win32::ChildProcess process =
            win32::ChildProcess::Start(win32::BesideExecutable(program.fileName));
        const HWND window = bench::WaitForDialog(process, program.title, kStartLimitMs);
        const double milliseconds = stopwatch.ElapsedMicroseconds() / 1000.0;
        const double peak = bench::PeakWorkingSet(process) / kMiB;
        const char* failure = window == nullptr ? "no window with its title showed"
                              : peak <= 0.0     ? "its working set could not be read"
                              : !bench::CloseWindowAndWait(process, window, kStartLimitMs)
                                  ? "it did not end when its window was closed"
                                  : nullptr;
        if (failure != nullptr)
        {
            DWORD status = STILL_ACTIVE;
            GetExitCodeProcess(process.Handle(), &status);
            if (status == STILL_ACTIVE)
                std::fprintf(stderr, "%ls: %s after %.0f ms; it still runs\n", program.fileName,
                             failure, milliseconds);
            else
                std::fprintf(stderr, "%ls: %s after %.0f ms; it ended with status %lu\n",
                             program.fileName, failure, milliseconds, status);
            return -1.0;
        }
        peaks.push_back(peak);
        return milliseconds;
    };
}

double FileKiB(const wchar_t* fileName)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(win32::BesideExecutable(fileName).c_str(), GetFileExInfoStandard,
                              &data))
        return 0.0;
    return (static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow) / 1024.0;
}

// Both runs of a round are paired; the peak working sets are kept in the order of the runs.
// The script lines are NAME-time, NAME-peak-ws and NAME-file-size, each followed by `suffix`.
bool CompareStartUp(const char* name, const char* suffix, const char* title, int rounds,
                    const Program& ours, const Program& baseline, bench::Goal goal)
{
    using namespace bench;
    std::vector<double> oursPeaks;
    std::vector<double> baselinePeaks;
    const int run = bench::Rounds(rounds);
    PairedTimes times;
    if (!RunPaired(run, StartUntilShown(ours, oursPeaks), StartUntilShown(baseline, baselinePeaks),
                   times))
    {
        std::fprintf(stderr, "bench %s%s: a start failed\n", name, suffix);
        return false;
    }
    // The warm-up round is not part of the samples.
    oursPeaks.erase(oursPeaks.begin());
    baselinePeaks.erase(baselinePeaks.begin());
    const PairedTimes peaks{oursPeaks, baselinePeaks};

    const std::string method = std::to_string(run) +
                               " rounds, ours and baseline alternately; start: from "
                               "CreateProcess to its dialog visible; peak working set read then";
    PrintHeading((std::string(name) + suffix).c_str(), title, method.c_str());
    PrintRow("ours: start", times.ours, "ms");
    PrintRow("baseline: start", times.baseline, "ms");
    PrintRow("ours: peak WS", peaks.ours, "MiB");
    PrintRow("baseline: peak WS", peaks.baseline, "MiB");
    const std::string prefix(name);
    PrintRatio((prefix + "-time" + suffix).c_str(), times, goal);
    PrintRatio((prefix + "-peak-ws" + suffix).c_str(), peaks, goal);
    PrintFigureRatio((prefix + "-file-size" + suffix).c_str(), FileKiB(ours.fileName),
                     FileKiB(baseline.fileName), "KiB", Goal::None());
    return true;
}

} // namespace

int main()
{
    using bench::Goal;
    const Program lumora{L"lumora.exe", L"File Mapping"};
    const Program zel32{L"zel32.exe", L"ZEL32_1"};
    const Program bare{L"baredialog.exe", BARE_DIALOG_TITLE};
    const bool ran =
        CompareStartUp("startup-lumora", "-twin",
                       "start-up, peak working set and file size of lumora.exe vs its twin",
                       kTwinRounds, lumora, {L"lumoratwin.exe", L"File Mapping"},
                       Goal::AtMost(1.05)) &&
        CompareStartUp("startup-zel32", "-twin",
                       "start-up, peak working set and file size of zel32.exe vs its twin",
                       kTwinRounds, zel32, {L"zel32twin.exe", L"ZEL32_1"}, Goal::AtMost(1.05)) &&
        CompareStartUp("startup-lumora", "",
                       "start-up, peak working set and file size of lumora.exe vs the bare "
                       "dialog program",
                       kBareRounds, lumora, bare, Goal::None()) &&
        CompareStartUp("startup-zel32", "",
                       "start-up, peak working set and file size of zel32.exe vs the bare dialog "
                       "program",
                       kBareRounds, zel32, bare, Goal::None());
    return ran ? 0 : 1;
}
