// Implementation of the order statistics.
#include "statistics.h"

#include <algorithm>
#include <cmath>

namespace bench
{

// Reduces a set of samples to single figures. Median and Percentile take their vector by value
// because they sort it, so the caller's samples keep their round order.
double Mean(const std::vector<double>& samples)
{
    if (samples.empty())
        return 0.0;
    double sum = 0.0;
    for (double sample : samples)
        sum += sample;
    return sum / static_cast<double>(samples.size());
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    if (samples.size() % 2 != 0)
        return samples[middle];
    return (samples[middle - 1] + samples[middle]) / 2.0;
}

double Percentile(std::vector<double> samples, double percent)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    // Ranks count from 1: for 11 samples the 90th percentile is ceil(9.9) = 10, index 9. Percent 0
    // gives rank 0, which takes the smallest sample.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(samples.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

} // namespace bench
