// Implementation of the benchmark report.
#include "report.h"

#include "statistics.h"

#include <cstdio>

namespace bench
{
namespace
{

// Prints figures as table lines for people and as one line for scripts. PrintHeading and PrintRow
// build the table; PrintRatio, PrintFigureRatio and PrintValue each print the start of a line
// without a newline and leave PrintVerdict to finish it and add the script line.
const char* Verdict(const Goal& goal, double figure)
{
    if (!goal.IsSet())
        return "reference";
    return goal.IsMetBy(figure) ? "met" : "missed";
}

// Ends the table line with the goal and prints the script line:
// "bench NAME KIND=FIGURE [unit=UNIT] goal=G|none met|missed|reference".
bool PrintVerdict(const char* name, const char* kind, double figure, const char* unit, Goal goal)
{
    if (goal.IsSet())
        std::printf(" (goal at most %g: %s)\n", goal.Limit(), Verdict(goal, figure));
    else
        std::printf(" (reference, no goal)\n");
    std::printf("bench %s %s=%.3f", name, kind, figure);
    if (unit != nullptr)
        std::printf(" unit=%s", unit);
    if (goal.IsSet())
        std::printf(" goal=%g", goal.Limit());
    else
        std::printf(" goal=none");
    // The verdict uses the unrounded figure: 1.0004 against a goal of 1 prints as 1.000 and still
    // says missed.
    std::printf(" %s\n", Verdict(goal, figure));
    std::fflush(stdout);
    return goal.IsMetBy(figure);
}

} // namespace

void PrintHeading(const char* name, const char* title, const char* method)
{
    std::printf("\n== %s: %s\n   %s\n", name, title, method);
    // The widths 22 and 10 match those in PrintRow, which keeps the columns aligned.
    std::printf("   %-22s %10s %10s %10s %10s\n", "", "median", "p10", "p90", "p99");
    std::fflush(stdout);
}

void PrintRow(const char* label, const std::vector<double>& samples, const char* unit)
{
    std::printf("   %-22s %10.2f %10.2f %10.2f %10.2f  %s, n=%u\n", label, Median(samples),
                Percentile(samples, 10), Percentile(samples, 90), Percentile(samples, 99), unit,
                static_cast<unsigned>(samples.size()));
    std::fflush(stdout);
}

bool PrintRatio(const char* name, const PairedTimes& times, Goal goal)
{
    const double baselineMedian = Median(times.baseline);
    const double ofMedians = baselineMedian > 0.0 ? Median(times.ours) / baselineMedian : 0.0;
    // The two ratios can differ: ours 2, 9, 3 against baseline 1, 3, 3 gives round ratios 2, 3, 1
    // with median 2, while both medians are 3 and their ratio is 1.
    const double ratio = Median(RoundRatios(times));
    std::printf("   %s: ratio ours/baseline %.3f (median of the round ratios; of the medians "
                "%.3f)",
                name, ratio, ofMedians);
    return PrintVerdict(name, "ratio", ratio, nullptr, goal);
}

bool PrintFigureRatio(const char* name, double ours, double baseline, const char* unit, Goal goal)
{
    // A baseline of zero or less gives the ratio 0 instead of a division by zero.
    const double ratio = baseline > 0.0 ? ours / baseline : 0.0;
    std::printf("   %s: ratio ours/baseline %.3f (%.2f / %.2f %s)", name, ratio, ours, baseline,
                unit);
    return PrintVerdict(name, "ratio", ratio, nullptr, goal);
}

bool PrintValue(const char* name, const char* label, double value, const char* unit, Goal goal)
{
    std::printf("   %s: %.2f %s", label, value, unit);
    return PrintVerdict(name, "value", value, unit, goal);
}

} // namespace bench
