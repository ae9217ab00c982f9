// Implementation of the paired benchmark.
#include "comparison.h"

#include "rounds.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace bench
{

// Scales the round count, has RunPaired collect the samples of both sides, and only then prints
// heading, rows and ratio, so a failed run leaves no partial table.
bool Compare(const ComparisonText& text, int rounds, const TimedOperation& ours,
             const TimedOperation& baseline, Goal goal)
{
    const int run = Rounds(rounds);
    PairedTimes times;
    if (!RunPaired(run, ours, baseline, times))
    {
        std::fprintf(stderr, "bench %s: a run failed (last error %lu)\n", text.name,
                     GetLastError());
        return false;
    }
    // The text names the scaled count: a request for 20 rounds at 100 percent reports 21.
    const std::string method = std::to_string(run) +
                               " rounds, ours and baseline alternately; one sample per side "
                               "and round: " +
                               text.sample;
    PrintHeading(text.name, text.title, method.c_str());
    PrintRow("ours", times.ours, text.unit);
    PrintRow("baseline", times.baseline, text.unit);
    // The verdict is printed but not returned.
    PrintRatio(text.name, times, goal);
    return true;
}

} // namespace bench
