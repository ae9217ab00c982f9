// Classes in this file:
//   Goal - the limit a benchmark's figure must not exceed, or none for a reference figure.
// Every benchmark prints a readable table, then one line that scripts read:
//   bench NAME ratio=R goal=G met|missed
//   bench NAME value=V unit=U goal=G met|missed
// A reference figure has no goal and prints "goal=none reference".
#pragma once

#include "pairedrun.h"

#include <vector>

namespace bench
{

class Goal
{
public:
    static Goal AtMost(double limit) { return Goal(true, limit); }
    static Goal None() { return Goal(false, 0.0); }

    bool IsSet() const { return m_isSet; }
    double Limit() const { return m_limit; }
    bool IsMetBy(double figure) const { return !m_isSet || figure <= m_limit; }

private:
    Goal(bool isSet, double limit) : m_isSet(isSet), m_limit(limit) {}

    bool m_isSet;
    double m_limit;
};

// "== name: what is compared" and a line on how it was measured.
void PrintHeading(const char* name, const char* title, const char* method);

// One row of the table: the label, then median, p10, p90 and p99 of the samples in `unit`.
void PrintRow(const char* label, const std::vector<double>& samples, const char* unit);

// The ratio ours/baseline of paired samples, with its goal, as a table line and a script
// line. The goal is judged on the median of the round ratios; the ratio of the two medians
// is shown beside it. Returns whether the goal is met (always for a reference).
bool PrintRatio(const char* name, const PairedTimes& times, Goal goal);

// A ratio of two single figures (sizes, totals), as a table line and a script line.
bool PrintFigureRatio(const char* name, double ours, double baseline, const char* unit, Goal goal);

// A single figure with its unit and goal, as a table line and a script line.
bool PrintValue(const char* name, const char* label, double value, const char* unit, Goal goal);

} // namespace bench
