// Order statistics of a set of timings.
#pragma once

#include <vector>

namespace bench
{

// The arithmetic mean; 0 when empty.
double Mean(const std::vector<double>& samples);

// The middle value (the mean of the two middle ones for an even count); 0 when empty.
double Median(std::vector<double> samples);

// The nearest-rank percentile, `percent` in 0..100: the smallest sample that at least
// that share of the samples does not exceed; 0 when empty.
double Percentile(std::vector<double> samples, double percent);

} // namespace bench
