// A whole paired benchmark: run both sides alternately, print the table and the ratio line.
#pragma once

#include "pairedrun.h"
#include "report.h"

namespace bench
{

struct ComparisonText
{
    const char* name;   // the script line's NAME, e.g. "region-write"
    const char* title;  // what is compared with what
    const char* sample; // what one sample is, e.g. "mean of 200 cycles"
    const char* unit;   // the samples' unit, e.g. "us"
};

// Runs `rounds` paired rounds (scaled as Rounds() says) and reports them. False, with the reason on
// standard error, only when a run failed; a missed goal is a result, printed in the report.
bool Compare(const ComparisonText& text, int rounds, const TimedOperation& ours,
             const TimedOperation& baseline, Goal goal);

} // namespace bench
