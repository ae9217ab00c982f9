// Implementation of Rounds.
#include "rounds.h"

#include "environment.h"

namespace bench
{

// Reads the percentage once per process, then scales: 20 rounds at 50 percent give 10, raised to
// 11.
int Rounds(int rounds)
{
    static const int percent =
        static_cast<int>(EnvironmentNumber(L"BENCH_ROUNDS_PERCENT", 1, 100, 100));
    const int scaled = rounds * percent / 100;
    if (scaled < 3)
        return 3;
    return scaled % 2 == 0 ? scaled + 1 : scaled;
}

} // namespace bench
