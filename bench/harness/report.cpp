// Implementation of the benchmark report.
#include "report.h"

#include "statistics.h"

#include <cstdio>

namespace bench
{
namespace
{

const char* Verdict(const Goal& goal, double figure)
{
    if (!goal.IsSet())
        return "reference";
    return goal.IsMetBy(figure) ? "met" : "missed";
}

void PrintGoalText(const Goal& goal)
{
    if (goal.IsSet())
        std::printf("goal=%g", goal.Limit());
    else
        std::printf("goal=none");
}

} // namespace

void PrintHeading(const char* name, const char* title, const char* method)
{
    std::printf("\n== %s: %s\n   %s\n", name, title, method);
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
    const double ratio = Median(RoundRatios(times));
    std::printf("   ratio ours/baseline: %.3f as the median of the round ratios, %.3f as the "
                "ratio of the medians\n",
                ratio, ofMedians);
    if (goal.IsSet())
        std::printf("   goal: at most %g: %s\n", goal.Limit(), Verdict(goal, ratio));
    else
        std::printf("   reference, no goal\n");
    std::printf("bench %s ratio=%.3f ", name, ratio);
    PrintGoalText(goal);
    std::printf(" %s\n", Verdict(goal, ratio));
    std::fflush(stdout);
    return goal.IsMetBy(ratio);
}

bool PrintValue(const char* name, const char* label, double value, const char* unit, Goal goal)
{
    std::printf("   %s: %.2f %s", label, value, unit);
    if (goal.IsSet())
        std::printf(" (goal at most %g %s: %s)\n", goal.Limit(), unit, Verdict(goal, value));
    else
        std::printf(" (reference, no goal)\n");
    std::printf("bench %s value=%.2f unit=%s ", name, value, unit);
    PrintGoalText(goal);
    std::printf(" %s\n", Verdict(goal, value));
    std::fflush(stdout);
    return goal.IsMetBy(value);
}

} // namespace bench
