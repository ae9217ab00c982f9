// Runs our operation and its baseline alternately in one process, round after round.
#pragma once

#include <functional>
#include <vector>

namespace bench
{

// One timed run: its time in the unit that its report names, or a negative value when the
// run failed.
using TimedOperation = std::function<double()>;

// The time per run of each side, one sample per round.
struct PairedTimes
{
    std::vector<double> ours;
    std::vector<double> baseline;
};

// ours/baseline of each round: the two samples of a round were taken side by side, so
// whatever slowed the machine at that moment cancels out.
std::vector<double> RoundRatios(const PairedTimes& times);

// Times `runs` calls of `operation` together and gives the mean per call in microseconds,
// so that very short operations are not dwarfed by reading the clock; negative when a call
// fails.
TimedOperation Batch(int runs, std::function<bool()> operation);

// One unrecorded round warms both sides, then each of `rounds` rounds times one run of
// each side. The side that goes first swaps every round, so slow drift of the machine
// and whatever one side leaves warm for the next fall on both alike. False when a run fails.
bool RunPaired(int rounds, const TimedOperation& ours, const TimedOperation& baseline,
               PairedTimes& times);

} // namespace bench
