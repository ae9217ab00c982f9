// Implementation of the alternating runs.
#include "pairedrun.h"

#include "stopwatch.h"

#include <utility>

namespace bench
{

// Collects samples of two operations in alternating order and turns them into one ratio per round.
// Batch wraps a plain operation as a timed one, RunPaired fills PairedTimes, and RoundRatios
// divides the samples index by index.
std::vector<double> RoundRatios(const PairedTimes& times)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < times.ours.size() && i < times.baseline.size(); ++i)
    {
        // A round with a zero baseline is dropped, so there may be fewer ratios than rounds.
        if (times.baseline[i] > 0.0)
            ratios.push_back(times.ours[i] / times.baseline[i]);
    }
    return ratios;
}

TimedOperation Batch(int runs, std::function<bool()> operation)
{
    return [runs, operation = std::move(operation)]()
    {
        Stopwatch stopwatch;
        for (int i = 0; i < runs; ++i)
        {
            if (!operation())
                return -1.0;
        }
        return stopwatch.ElapsedMicroseconds() / runs;
    };
}

bool RunPaired(int rounds, const TimedOperation& ours, const TimedOperation& baseline,
               PairedTimes& times)
{
    if (ours() < 0.0 || baseline() < 0.0)
        return false;
    times.ours.clear();
    times.baseline.clear();
    for (int round = 0; round < rounds; ++round)
    {
        const bool oursFirst = round % 2 == 0;
        const double first = oursFirst ? ours() : baseline();
        const double second = oursFirst ? baseline() : ours();
        if (first < 0.0 || second < 0.0)
            return false;
        // Samples are stored by side, not by running order, so equal indexes stay one round.
        times.ours.push_back(oursFirst ? first : second);
        times.baseline.push_back(oursFirst ? second : first);
    }
    return true;
}

} // namespace bench
